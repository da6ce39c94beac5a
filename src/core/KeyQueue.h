// Key paths into a JSON document recorded before the document exists; the
// configuration reader replays them when its data arrives.
//
//   Key       one step: a text (a member name), an int32 (an array index) or a parameterless
//             action (run when the walk reaches it)
//   KeyQueue  the steps in order and the completion that receives the position reached
#pragma once

#include <any>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>

#include <nlohmann/json_fwd.hpp>

namespace game {

class IKey {
 public:
  virtual ~IKey() = default;
  virtual const std::any& Get() const = 0;
  // The type of the stored value (not used by the game).
  virtual std::type_index KeyType() const = 0;
};

class Key final : public IKey {
 public:
  Key() = default;
  template <class V>
  explicit Key(V&& value) {
    Set(std::forward<V>(value));
  }

  // Stores the value in the form the reader walks by: texts as std::string, integers as a
  // boxed int32, callables taking nothing as std::function<void()>; anything else as it is.
  template <class V>
  void Set(V&& value) {
    using D = std::decay_t<V>;
    if constexpr (std::is_convertible_v<D, std::string_view> && !std::is_null_pointer_v<D>)
      _key = std::string(std::string_view(value));
    else if constexpr (std::is_integral_v<D> && !std::is_same_v<D, bool>)
      _key = static_cast<int32_t>(value);
    else if constexpr (std::is_invocable_r_v<void, D&> && !std::is_same_v<D, std::any>)
      _key = std::function<void()>(std::forward<V>(value));
    else
      _key = std::forward<V>(value);
  }
  const std::any& Get() const override { return _key; }
  std::type_index KeyType() const override { return _key.type(); }

 private:
  std::any _key;
};

class KeyQueue {
 public:
  // The JSON position the walk reached.
  using CompleteCallback = std::function<void(const nlohmann::ordered_json&)>;

  void Enqueue(std::unique_ptr<IKey> key);
  // Shorthand for Enqueue(a Key holding value).
  template <class V>
  void EnqueueKey(V&& value) {
    Enqueue(std::make_unique<Key>(std::forward<V>(value)));
  }
  // The oldest key, or none when the queue is empty.
  std::unique_ptr<IKey> Dequeue();
  void Clear();
  size_t Count() const { return _keys.size(); }
  bool Empty() const { return _keys.empty(); }

  void OnComplete(CompleteCallback callback);
  // Calls the completion, if one is set, with the position reached.
  void Complete(const nlohmann::ordered_json& position) const;

  // Enumeration of the stored values in order (each key's Get()).
  class const_iterator {
   public:
    using Inner = std::deque<std::unique_ptr<IKey>>::const_iterator;
    using value_type = std::any;
    using reference = const std::any&;
    using difference_type = std::ptrdiff_t;
    const_iterator() = default;
    explicit const_iterator(Inner it) : it_(it) {}
    reference operator*() const { return (*it_)->Get(); }
    const std::any* operator->() const { return &(*it_)->Get(); }
    const_iterator& operator++() {
      ++it_;
      return *this;
    }
    const_iterator operator++(int) {
      auto old = *this;
      ++it_;
      return old;
    }
    bool operator==(const const_iterator& o) const { return it_ == o.it_; }

   private:
    Inner it_;
  };
  const_iterator begin() const { return const_iterator(_keys.begin()); }
  const_iterator end() const { return const_iterator(_keys.end()); }

 private:
  std::deque<std::unique_ptr<IKey>> _keys;
  CompleteCallback _complete;
};

}  // namespace game
