// The three singleton bases through which the game's managers are reached.
//
//   NormalSingleton<T>      a plain object, made on first read of Inst() under a lock.
//   MonoSingleton<T>        a component placed in a scene; it registers itself when it wakes
//                           and clears the registration when it is destroyed.
//   MonoSingletonAutoAdd<T> a component the code makes itself: the first read of Inst() (or
//                           the first after its object was destroyed) makes an object named
//                           after T that survives scene loads.
#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <type_traits>

#include "core/ProcessState.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/TypeName.h"

namespace game {

template <class T>
class NormalSingleton {
 public:
  // The one instance of T, made with T's default constructor on first use. A component type
  // is refused: it must be reached through a scene-object singleton.
  static T* Inst() {
    if constexpr (std::is_base_of_v<platform::Component, T>) {
      platform::Debug::LogError("Mono类请使用MonoSingleton");
      return nullptr;
    } else {
      // Made once under the lock; later reads take the published pointer without it.
      if (T* p = published().load(std::memory_order_acquire)) return p;
      std::lock_guard lock(single());
      if (!_single()) {
        _single().reset(new T());
        published().store(_single().get(), std::memory_order_release);
        ProcessState::RegisterMade(&_single(), &NormalSingleton::ResetForTests);
      }
      return _single().get();
    }
  }
  // Drops the instance so the next read makes a fresh one (tests start from a clean process
  // state with it; the game never calls it).
  static void ResetForTests() {
    std::lock_guard lock(single());
    published().store(nullptr, std::memory_order_release);
    _single().reset();
  }

 protected:
  NormalSingleton() = default;

 private:
  static std::mutex& single() {
    static std::mutex m;
    return m;
  }
  static std::unique_ptr<T>& _single() {
    static std::unique_ptr<T> instance;
    return instance;
  }
  static std::atomic<T*>& published() {
    static std::atomic<T*> p{nullptr};
    return p;
  }
};

template <class T>
class MonoSingleton : public platform::Component {
 public:
  static T* Inst() { return instance().get(); }
  static void SetInst(T* t) {
    instance() = platform::Ref<T>(t);
    ProcessState::RegisterMade(&instance(), [] { instance() = nullptr; });
  }

 protected:
  MonoSingleton() = default;
  MonoSingleton(const MonoSingleton& o) : platform::Component(o) {}
  // Derived classes that override Awake/OnDestroy call these first.
  void Awake() override {
    if (!instance()) {
      instance() = platform::Ref<T>(static_cast<T*>(this));
      ProcessState::RegisterMade(&instance(), [] { instance() = nullptr; });
    }
  }
  void OnDestroy() override {
    if (instance()) instance() = nullptr;
  }

 private:
  static platform::Ref<T>& instance() {
    static platform::Ref<T> ref;
    return ref;
  }
};

template <class T>
class MonoSingletonAutoAdd : public platform::Component {
 public:
  static T* Inst() {
    auto& ref = _single();
    if (!ref) {
      // Registered before its Awake runs, so a creation hook that reads Inst() finds it.
      platform::GameObject* obj = platform::GameObject::Create(platform::TypeName<T>());
      platform::DontDestroyOnLoad(obj);
      obj->SetActive(false);
      ref = platform::Ref<T>(obj->AddComponent<T>());
      ProcessState::RegisterMade(&ref, [] { _single() = nullptr; });
      obj->SetActive(true);
    }
    return ref.get();
  }
  // Whether a live instance exists, without making one.
  static bool Exists() { return static_cast<bool>(_single()); }

 protected:
  MonoSingletonAutoAdd() = default;
  MonoSingletonAutoAdd(const MonoSingletonAutoAdd& o) : platform::Component(o) {}

 private:
  static platform::Ref<T>& _single() {
    static platform::Ref<T> ref;
    return ref;
  }
};

}  // namespace game
