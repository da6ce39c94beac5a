// The listeners of one key of the event bus: a set that refuses a second equal
// callback, and the ordered call list that a dispatch invokes.
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

#include "platform/engine/Delegate.h"

namespace game {

// Generic over the callback's argument type T; callbacks take a `const T&`. Two callbacks are
// equal when they have the same target object and the same method (platform::Delegate).
template <class T>
class ActionMgr {
 public:
  using Callback = platform::Delegate<void(const T&)>;

  // Appends cb at the end of the call order unless an equal callback is registered (or cb
  // is empty); returns whether it was added.
  bool Add(const Callback& cb) {
    if (!cb || Contains(cb)) return false;
    _actions.push_back(cb);
    _action.Add(cb);
    return true;
  }
  // Takes cb out of the set and the call order; returns whether it was registered.
  bool Remove(const Callback& cb) {
    auto it = std::find(_actions.begin(), _actions.end(), cb);
    if (it == _actions.end()) return false;
    _actions.erase(it);
    _action.Remove(cb);
    return true;
  }
  bool Contains(const Callback& cb) const {
    return std::find(_actions.begin(), _actions.end(), cb) != _actions.end();
  }
  bool Empty() const { return _action.Empty(); }
  size_t Count() const { return _action.Count(); }

  // Calls every callback with arg, in registration order. The call order is the one of the
  // moment the call began (edits made by a callback apply to the next call), and invoking
  // never allocates. An exception from a callback ends the call and reaches the caller.
  void Invoke(const T& arg) const { _action.Invoke(arg); }

 private:
  // The set, kept as a vector: a key has a handful of listeners and a Delegate has only
  // equality, no hash or order.
  std::vector<Callback> _actions;
  platform::MulticastDelegate<void(const T&)> _action;
};

}  // namespace game
