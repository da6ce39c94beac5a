// The pool of plain objects reused by class (the network layer's request routines). Objects
// are shared_ptr-owned: a class takes one with Dequeue<T>() and gives it back with Enqueue —
// possibly from within itself, through shared_from_this. Idle objects wait in a first-in
// first-out queue per class; a trim keeps at most the class's reside count of them.
//
// Classes are told apart by their type (not by a hash of it, which two classes could share).
// Every operation holds the pool's lock, so objects may be taken and returned on any thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <type_traits>
#include <typeindex>
#include <unordered_map>

namespace game {

class ClassObjectPool {
 public:
  // An idle T, or a new one (T needs a constructor without arguments).
  template <class T>
  std::shared_ptr<T> Dequeue() {
    std::lock_guard lock(m_Lock);
    auto& queue = m_ClassObjectPoolDic[std::type_index(typeid(T))];
    if (queue.empty()) return std::make_shared<T>();
    // Queued under T's own type, so the stored pointer addresses a whole T.
    std::shared_ptr<T> obj(queue.front(), static_cast<T*>(queue.front().get()));
    queue.pop_front();
    return obj;
  }

  // Gives obj back under the type it really has. Dropped when no object of that class was
  // ever taken from the pool.
  template <class T>
  void Enqueue(std::shared_ptr<T> obj) {
    if (!obj) return;
    std::type_index key = typeid(T);
    void* whole = const_cast<std::remove_cv_t<T>*>(obj.get());
    if constexpr (std::is_polymorphic_v<T>) {
      key = typeid(*obj);
      whole = const_cast<void*>(dynamic_cast<const void*>(obj.get()));
    }
    std::lock_guard lock(m_Lock);
    auto it = m_ClassObjectPoolDic.find(key);
    if (it == m_ClassObjectPoolDic.end()) return;
    it->second.push_back(std::shared_ptr<void>(std::move(obj), whole));
  }

  // How many idle objects of T survive a Release (0 until set).
  template <class T>
  void SetResideCount(uint8_t count) {
    SetResideCount(std::type_index(typeid(T)), count);
  }
  void SetResideCount(std::type_index type, uint8_t count);
  uint8_t ResideCount(std::type_index type) const;

  // Drops idle objects from the front of each queue down to its class's reside count.
  void Release();

  template <class T>
  size_t IdleCount() const {
    return IdleCount(std::type_index(typeid(T)));
  }
  size_t IdleCount(std::type_index type) const;

 private:
  mutable std::mutex m_Lock;
  std::unordered_map<std::type_index, std::deque<std::shared_ptr<void>>> m_ClassObjectPoolDic;
  std::unordered_map<std::type_index, uint8_t> ClassObjectCount;
};

}  // namespace game
