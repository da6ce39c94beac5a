// A per-class stack of idle heap objects, for plain classes that are made and dropped often.
// Classes that implement IHeapObjectInterface hear when they are made, taken and given back.
// Main thread only; nothing in the game uses it yet.
#pragma once

#include <memory>
#include <stack>
#include <type_traits>

namespace game {

class IHeapObjectInterface {
 public:
  virtual ~IHeapObjectInterface() = default;
  virtual void OnInit() = 0;  // once, when made
  virtual void OnPop() = 0;   // each time it is taken
  virtual void OnPush() = 0;  // each time it is given back
};

template <class T>
class HeapObjectPool {
 public:
  static std::unique_ptr<T> GetObject() {
    auto& pool = s_pool();
    std::unique_ptr<T> obj;
    if (pool.empty()) {
      obj = std::make_unique<T>();
      if (auto* i = Hooks(obj.get())) i->OnInit();
    } else {
      obj = std::move(pool.top());
      pool.pop();
    }
    if (auto* i = Hooks(obj.get())) i->OnPop();
    return obj;
  }
  static void PutObject(std::unique_ptr<T> obj) {
    if (!obj) return;
    if (auto* i = Hooks(obj.get())) i->OnPush();
    s_pool().push(std::move(obj));
  }
  static size_t GetCount() { return s_pool().size(); }

 private:
  static IHeapObjectInterface* Hooks(T* obj) {
    if constexpr (std::is_polymorphic_v<T>)
      return dynamic_cast<IHeapObjectInterface*>(obj);
    else
      return nullptr;
  }
  static std::stack<std::unique_ptr<T>>& s_pool() {
    static std::stack<std::unique_ptr<T>> pool;
    return pool;
  }
};

}  // namespace game
