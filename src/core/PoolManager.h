// The pool manager: the class-object pool (plain objects reused by class) and the named pools
// of scene objects, on its own scene object "PoolManager" that survives scene loads. Free
// pooled scene objects are parked under that object.
#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "core/ClassObjectPool.h"
#include "core/SceneObjectPool.h"
#include "core/Singleton.h"
#include "core/VariableBase.h"

namespace game {

// The loose string-keyed record that request routines carry; pooled like them.
using StringObjectDictionary = std::map<std::string, std::any>;

class PoolManager final : public MonoSingletonAutoAdd<PoolManager> {
 public:
  PoolManager() = default;
  PoolManager(const PoolManager&) = delete;

  // Reside counts that higher layers ask for their own classes, applied when the pool
  // manager is made (and at once to a live one). The network layer registers its request
  // routine here with 3: `PoolManager::RegisterResideCount<HttpRoutine>(3);`
  template <class T>
  static void RegisterResideCount(uint8_t count) {
    RegisterResideCount(std::type_index(typeid(T)), count);
  }
  static void RegisterResideCount(std::type_index type, uint8_t count);

  // Puts the pool manager in its slot (step 3) of the start-up list.
  static void RegisterStartupStep();

  ClassObjectPool& classObjectPool() { return *_classObjectPool; }
  SceneObjectPool& sceneObjectPool() { return *_sceneObjectPool; }

  // ---- class objects ----
  template <class T>
  std::shared_ptr<T> DequeueClassObject() {
    return _classObjectPool->Dequeue<T>();
  }
  template <class T>
  void EnqueueClassObject(std::shared_ptr<T> obj) {
    _classObjectPool->Enqueue(std::move(obj));
  }
  template <class T>
  void SetClassObjectResideCount(uint8_t count) {
    _classObjectPool->SetResideCount<T>(count);
  }
  void ReleaseClassObjectPool() { _classObjectPool->Release(); }

  // The same for reference-counted values, under the value lock as well.
  template <class T>
  std::shared_ptr<T> DequeueVarObject() {
    static_assert(std::is_base_of_v<VariableBase, T>);
    std::lock_guard lock(m_VarObjectLock);
    return _classObjectPool->Dequeue<T>();
  }
  template <class T>
  void EnqueueVarObject(std::shared_ptr<T> item) {
    static_assert(std::is_base_of_v<VariableBase, T>);
    std::lock_guard lock(m_VarObjectLock);
    _classObjectPool->Enqueue(std::move(item));
  }

  // ---- scene objects ----
  // A member of the named pool under `parent`; for a UI element (`isUIPre`) its world z is
  // then set to 0.
  platform::GameObject* SceneObjectSpawn(std::string_view poolName, platform::Transform* parent,
                                         bool isUIPre);
  // The same; `templateObject` makes the pool if it does not exist yet.
  platform::GameObject* SceneObjectSpawn(std::string_view poolName,
                                         platform::GameObject* templateObject,
                                         platform::Transform* parent, bool isUIPre);
  void SceneObjectDespawn(std::string_view poolName, platform::GameObject* obj);
  void SceneObjectDespawn(std::string_view poolName, platform::GameObject* obj, float delay,
                          std::function<void()> action = {});

 protected:
  void Awake() override { Init(); }

 private:
  void Init();
  static std::vector<std::pair<std::type_index, uint8_t>>& registeredResideCounts();

  std::unique_ptr<ClassObjectPool> _classObjectPool;
  std::unique_ptr<SceneObjectPool> _sceneObjectPool;
  std::mutex m_VarObjectLock;
};

}  // namespace game
