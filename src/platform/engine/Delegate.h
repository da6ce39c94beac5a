// Callbacks with identity, and ordered multicast lists of them.
//
// A `Delegate` is a function pointer plus a target pointer: two delegates bound to the same
// method of the same object compare equal, which is what lets listeners be found again and
// removed (`Delegate<void()>::Bind<&Foo::OnTick>(foo)`). A delegate made from a lambda is
// equal only to its own copies: use lambdas for callbacks that nobody removes.
// Calling an empty delegate does nothing (it returns a default value) and logs an error, so a
// button wired with no action is a visible mistake rather than a crash.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/engine/Log.h"

namespace platform {

template <class Signature>
class Delegate;

template <class R, class... A>
class Delegate<R(A...)> {
  using Stub = R (*)(void*, A...);

 public:
  Delegate() = default;
  Delegate(std::nullptr_t) {}

  // From any callable (lambda, std::function): identity is the stored copy.
  template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, Delegate> &&
                                              std::is_invocable_r_v<R, F&, A...>>>
  Delegate(F&& f) {
    auto holder = std::make_shared<std::function<R(A...)>>(std::forward<F>(f));
    target_ = holder.get();
    stub_ = [](void* p, A... a) -> R {
      return (*static_cast<std::function<R(A...)>*>(p))(std::forward<A>(a)...);
    };
    keep_ = std::move(holder);
  }

  // Bound to a member function of an object.
  template <auto Method, class C>
  static Delegate Bind(C* obj) {
    Delegate d;
    d.target_ = const_cast<void*>(static_cast<const void*>(obj));
    d.stub_ = [](void* p, A... a) -> R {
      return (static_cast<C*>(p)->*Method)(std::forward<A>(a)...);
    };
    return d;
  }

  // Bound to a free or static function.
  template <auto Function>
  static Delegate Bind() {
    Delegate d;
    d.stub_ = [](void*, A... a) -> R { return Function(std::forward<A>(a)...); };
    return d;
  }

  R operator()(A... a) const {
    if (!stub_) {
      Debug::LogError("an empty delegate was invoked");
      if constexpr (std::is_void_v<R>)
        return;
      else
        return R{};
    }
    return stub_(target_, std::forward<A>(a)...);
  }
  explicit operator bool() const { return stub_ != nullptr; }
  bool operator==(const Delegate& o) const { return stub_ == o.stub_ && target_ == o.target_; }
  bool operator==(std::nullptr_t) const { return stub_ == nullptr; }
  const void* target() const { return target_; }

 private:
  void* target_ = nullptr;
  Stub stub_ = nullptr;
  std::shared_ptr<void> keep_;  // owns the callable of a lambda delegate
};

// An ordered multicast callback with the semantics of an immutable delegate list: adding
// appends (duplicates allowed), removing takes away the last equal entry, and an invocation
// calls the list as it was when the invocation began. The list is copy-on-write, so invoking
// never allocates.
template <class Signature>
class MulticastDelegate;

template <class... A>
class MulticastDelegate<void(A...)> {
 public:
  using Callback = Delegate<void(A...)>;

  void Add(Callback cb) {
    auto next = std::make_shared<List>(list_ ? *list_ : List{});
    next->push_back(std::move(cb));
    list_ = std::move(next);
  }
  // Removes the most recently added equal callback; returns whether one was found.
  bool Remove(const Callback& cb) {
    if (!list_) return false;
    for (size_t i = list_->size(); i-- > 0;) {
      if ((*list_)[i] == cb) {
        auto next = std::make_shared<List>(*list_);
        next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
        list_ = next->empty() ? nullptr : std::move(next);
        return true;
      }
    }
    return false;
  }
  void Clear() { list_.reset(); }
  bool Empty() const { return !list_ || list_->empty(); }
  size_t Count() const { return list_ ? list_->size() : 0; }
  bool Contains(const Callback& cb) const {
    if (!list_) return false;
    for (auto& c : *list_)
      if (c == cb) return true;
    return false;
  }

  MulticastDelegate& operator+=(Callback cb) {
    Add(std::move(cb));
    return *this;
  }
  MulticastDelegate& operator-=(const Callback& cb) {
    Remove(cb);
    return *this;
  }

  void Invoke(A... a) const {
    if (!list_) return;
    auto snapshot = list_;  // later edits do not touch this invocation
    for (auto& cb : *snapshot) cb(a...);
  }
  void operator()(A... a) const { Invoke(a...); }

 private:
  using List = std::vector<Callback>;
  std::shared_ptr<const List> list_;
};

}  // namespace platform
