// The configuration reader as the task queues see it: something that answers
// "the value here, as a T", now or once its data arrives. The configuration tables
// complete the interface (indexers, Count, SetData, Keys) and implement it.
#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>
#include <vector>

namespace game {

class IReader {
 public:
  virtual ~IReader() = default;

  // Moves to a member (text key) or an array element (integer key) — at once when the data is
  // there and no path is being recorded, else as the next step of the path being recorded.
  virtual IReader& operator[](std::string_view key) = 0;
  virtual IReader& operator[](int32_t index) = 0;
  // The number of elements at the position reached (0 unless it is an array).
  virtual void Count(std::function<void(int32_t)> callback) = 0;
  // Hands the reader its data (the file's text).
  virtual void SetData(const std::any& data) = 0;
  // The member names at the current position.
  virtual std::vector<std::string> Keys() const = 0;

  // Asks for the value at the position reached, converted to T; the callback runs when the
  // data is there (at once when it already is). A conversion the reader cannot make gives
  // T's default.
  template <class T>
  void Get(std::function<void(T)> callback) {
    if (!callback) return GetBoxed(typeid(T), nullptr);  // the reader logs the empty callback
    GetBoxed(typeid(T), [cb = std::move(callback)](const std::any& value) {
      if (const T* v = std::any_cast<T>(&value))
        cb(*v);
      else
        cb(T{});
    });
  }

 protected:
  // The type-erased form of Get, since a virtual cannot be generic: the reader converts the
  // value to the type named by `type` and calls `callback` with a std::any holding exactly
  // that type (or an empty one after a failed, logged conversion). `callback` may be empty.
  virtual void GetBoxed(const std::type_info& type,
                        std::function<void(const std::any&)> callback) = 0;
};

}  // namespace game
