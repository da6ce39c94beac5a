// A tiny push stream of values: subscribers hear each value and errors until they
// unsubscribe. A routine can await the first value: `T v = co_await stream;` subscribes,
// completes with the first value (failing instead on an error) and ends its subscription.
//
// An awaiting routine resumes in the frame loop's routine pass (of the same frame when the
// value comes before it), never inside `Emit`, so emitters are not re-entered by the flows
// they wake. Copies of a stream share it.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "platform/engine/Routine.h"

namespace game {

template <class T>
class Stream {
  struct Subscriber {
    uint64_t id;
    std::function<void(const T&)> onNext;
    std::function<void(std::exception_ptr)> onError;
  };
  struct State {
    uint64_t nextId = 1;
    // Copy-on-write, so a callback may subscribe or unsubscribe while values are delivered.
    std::shared_ptr<const std::vector<Subscriber>> subscribers =
        std::make_shared<const std::vector<Subscriber>>();
    void Remove(uint64_t id) {
      auto next = std::make_shared<std::vector<Subscriber>>(*subscribers);
      std::erase_if(*next, [id](const Subscriber& s) { return s.id == id; });
      subscribers = std::move(next);
    }
  };

 public:
  // Ends one subscription; safe to call twice or after the stream is gone.
  class Subscription {
   public:
    Subscription() = default;
    void Unsubscribe() {
      if (auto s = state_.lock()) s->Remove(id_);
      state_.reset();
    }

   private:
    friend class Stream;
    Subscription(std::weak_ptr<State> s, uint64_t id) : state_(std::move(s)), id_(id) {}
    std::weak_ptr<State> state_;
    uint64_t id_ = 0;
  };

  Subscription Subscribe(std::function<void(const T&)> onNext,
                         std::function<void(std::exception_ptr)> onError = {}) const {
    return SubscribeTo(state_, std::move(onNext), std::move(onError));
  }

  void Emit(const T& value) const {
    auto snapshot = state_->subscribers;
    for (auto& s : *snapshot)
      if (s.onNext) s.onNext(value);
  }

  // Tells every subscriber of the error; that ends their subscriptions.
  void Error(std::exception_ptr error) const {
    auto snapshot = state_->subscribers;
    state_->subscribers = std::make_shared<const std::vector<Subscriber>>();
    for (auto& s : *snapshot)
      if (s.onError) s.onError(error);
  }

  size_t SubscriberCount() const { return state_->subscribers->size(); }

  // What `co_await stream` uses.
  struct Awaiter {
    struct Outcome {
      std::optional<T> value;
      std::exception_ptr error;
      bool done() const { return value.has_value() || error; }
    };
    std::shared_ptr<State> stream;
    std::shared_ptr<Outcome> outcome = std::make_shared<Outcome>();
    Subscription subscription;

    explicit Awaiter(std::shared_ptr<State> s) : stream(std::move(s)) {}
    Awaiter(const Awaiter&) = delete;
    // A routine ended while waiting leaves no subscriber behind.
    ~Awaiter() { subscription.Unsubscribe(); }

    bool await_ready() const noexcept { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) {
      // The callbacks hold the outcome only weakly and never this awaiter, which may be
      // gone (its routine ended) while a delivery is under way.
      std::weak_ptr<Outcome> out = outcome;
      subscription = SubscribeTo(
          stream,
          [out](const T& v) {
            if (auto o = out.lock(); o && !o->done()) o->value.emplace(v);
          },
          [out](std::exception_ptr e) {
            if (auto o = out.lock(); o && !o->done()) o->error = e;
          });
      h.promise().predicate = [o = outcome] { return o->done(); };
      h.promise().WaitFor(platform::WaitKind::Predicate);
    }
    T await_resume() {
      subscription.Unsubscribe();
      if (outcome->error) std::rethrow_exception(outcome->error);
      return std::move(*outcome->value);
    }
  };

  Awaiter operator co_await() const { return Awaiter(state_); }

 private:
  static Subscription SubscribeTo(const std::shared_ptr<State>& state,
                                  std::function<void(const T&)> onNext,
                                  std::function<void(std::exception_ptr)> onError) {
    uint64_t id = state->nextId++;
    auto next = std::make_shared<std::vector<Subscriber>>(*state->subscribers);
    next->push_back({id, std::move(onNext), std::move(onError)});
    state->subscribers = std::move(next);
    return Subscription(state, id);
  }

  std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace game
