// The configuration reader as the task queues see it: something that answers
// "the value here, as a T", now or once its data arrives. The configuration tables
// complete the interface (indexers, Count, SetData, Keys) and implement it.
#pragma once

#include <any>
#include <functional>
#include <typeinfo>
#include <utility>

namespace game {

class IReader {
 public:
  virtual ~IReader() = default;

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
