// The event bus's machinery: the argument array of a message and helpers to read
// it, the bus interface for the integer and string channels, and `MessageSystem` with its
// three maps of listeners. Game code uses the bus through `MessageManager`.
//
//   MsgArgs, MsgCallback          the untyped argument array and the listener type
//   ArgAs / TryArgAs / ArgPtr     reading one element as a type
//   IMessageSystem                integer and string channels
//   MessageSystem                 the three channels (integer, string, EventMsgID)
#pragma once

#include <any>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "core/ActionMgr.h"
#include "core/EventMsgID.h"
#include "platform/engine/Delegate.h"
#include "platform/engine/Object.h"

namespace game {

// ---- Arguments --------------------------------------------------------------------------------

// The one argument of every bus callback: an array of boxed values (numbers, booleans, texts,
// records, scene objects, callbacks). Build it in place: `MsgArgs{0.5f, std::string("x")}`;
// an empty array is `{}` (it does not allocate).
using MsgArgs = std::vector<std::any>;
using MsgCallback = platform::Delegate<void(const MsgArgs&)>;
using MsgActionMgr = ActionMgr<MsgArgs>;

namespace detail {

template <class T>
struct IsRef : std::false_type {};
template <class U>
struct IsRef<platform::Ref<U>> : std::true_type {
  using Target = U;
};

template <class T, class... From>
bool ConvertNumber(const std::any& a, T& out) {
  return (
      (a.type() == typeid(From) ? (out = static_cast<T>(*std::any_cast<From>(&a)), true) : false) ||
      ...);
}

// Exact type first; then the conversions a listener expects to "just work": between number
// types (not bool), from C texts to std::string, and between a scene object's pointer and
// its Ref.
template <class T>
bool ConvertArg(const std::any& a, T& out) {
  if (const T* p = std::any_cast<T>(&a)) {
    out = *p;
    return true;
  }
  if constexpr (std::is_same_v<T, std::any>) {
    out = a;
    return true;
  } else if constexpr (std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) {
    return ConvertNumber<T, int, unsigned, long, unsigned long, long long, unsigned long long,
                         short, unsigned short, signed char, unsigned char, float, double>(a, out);
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (auto* p = std::any_cast<const char*>(&a)) {
      out = *p ? *p : "";
    } else if (auto* q = std::any_cast<char*>(&a)) {
      out = *q ? *q : "";
    } else if (auto* v = std::any_cast<std::string_view>(&a)) {
      out = std::string(*v);
    } else {
      return false;
    }
    return true;
  } else if constexpr (std::is_pointer_v<T>) {
    using U = std::remove_cv_t<std::remove_pointer_t<T>>;
    if (a.type() == typeid(std::nullptr_t)) {
      out = nullptr;
      return true;
    }
    if (auto* p = std::any_cast<U*>(&a)) {  // a U* read as a const U*
      out = *p;
      return true;
    }
    if constexpr (std::is_base_of_v<platform::Object, U>) {
      if (auto* r = std::any_cast<platform::Ref<U>>(&a)) {
        out = r->get();
        return true;
      }
    }
    return false;
  } else if constexpr (IsRef<T>::value) {
    using U = typename IsRef<T>::Target;
    if (auto* p = std::any_cast<U*>(&a)) {
      out = T(*p);
      return true;
    }
    return false;
  } else {
    return false;
  }
}

// Logs which element could not be read as which type (the bus never checks types for the
// listener, so a mismatch is the sender's bug and deserves a clear line).
void ReportArgMismatch(size_t index, size_t count, const std::type_info& wanted,
                       const std::type_info* held);

}  // namespace detail

// Element `index` as a T, or nothing when it is missing or holds another type. No log.
template <class T>
std::optional<T> TryArgAs(const MsgArgs& args, size_t index) {
  if (index >= args.size()) return std::nullopt;
  T out{};
  if (!detail::ConvertArg(args[index], out)) return std::nullopt;
  return out;
}

// Element `index` as a T; when it is missing or holds another type, logs an error naming the
// element, the wanted and the held type, and returns `fallback`.
template <class T>
T ArgAs(const MsgArgs& args, size_t index, T fallback = T{}) {
  if (index < args.size()) {
    T out{};
    if (detail::ConvertArg(args[index], out)) return out;
    detail::ReportArgMismatch(index, args.size(), typeid(T), &args[index].type());
  } else {
    detail::ReportArgMismatch(index, args.size(), typeid(T), nullptr);
  }
  return fallback;
}

// The element itself when it holds exactly a T (records without a copy), else none. No log.
template <class T>
const T* ArgPtr(const MsgArgs& args, size_t index) {
  return index < args.size() ? std::any_cast<T>(&args[index]) : nullptr;
}

// ---- The bus ------------------------------------------------------------------------------

// The integer and the string channel of the bus (`MessageSystem` and `MessageManager`).
class IMessageSystem {
 public:
  virtual ~IMessageSystem() = default;
  virtual void AddListener(int32_t key, const MsgCallback& callback) = 0;
  virtual void RemoveListener(int32_t key, const MsgCallback& callback) = 0;
  virtual void DispatchMsg(int32_t key, const MsgArgs& args) = 0;
  virtual void AddListener(std::string_view key, const MsgCallback& callback) = 0;
  virtual void RemoveListener(std::string_view key, const MsgCallback& callback) = 0;
  virtual void DispatchMsg(std::string_view key, const MsgArgs& args) = 0;
};

// Three maps from key to listeners. A key's entry is made on its first registration and kept
// (possibly empty) for good, so dispatching is a lookup and an invocation: no allocation.
//   AddListener     an equal callback already registered for the key: nothing; otherwise
//                   appended at the end of the call order.
//   RemoveListener  takes the equal callback out, if the key knows it.
//   DispatchMsg     calls the key's call order, as it was when the dispatch began, with args;
//                   a callback that throws ends the dispatch and the exception reaches the
//                   sender. An unknown key or an empty call order does nothing.
class MessageSystem : public IMessageSystem {
 public:
  void AddListener(int32_t key, const MsgCallback& callback) override;
  void RemoveListener(int32_t key, const MsgCallback& callback) override;
  void DispatchMsg(int32_t key, const MsgArgs& args) override;
  void AddListener(std::string_view key, const MsgCallback& callback) override;
  void RemoveListener(std::string_view key, const MsgCallback& callback) override;
  void DispatchMsg(std::string_view key, const MsgArgs& args) override;
  void AddListener(EventMsgID key, const MsgCallback& callback);
  void RemoveListener(EventMsgID key, const MsgCallback& callback);
  void DispatchMsg(EventMsgID key, const MsgArgs& args = {});

  // The listeners of a key, or none when nobody ever registered for it.
  const MsgActionMgr* Find(int32_t key) const;
  const MsgActionMgr* Find(std::string_view key) const;
  const MsgActionMgr* Find(EventMsgID key) const;

 private:
  std::unordered_map<int32_t, MsgActionMgr> _intReceivers;
  std::map<std::string, MsgActionMgr, std::less<>> _stringReceivers;  // less<>: no key copy
  std::unordered_map<EventMsgID, MsgActionMgr> _enumReceivers;
};

}  // namespace game
