/*
 * Builds the class-object and scene-object pools when the manager wakes, then forwards spawn and
 * despawn calls to the scene pool. Reside counts sit in a static list outside the instance, so
 * they can be registered before a manager exists, and Init replays them onto each new one.
 */
#include "core/PoolManager.h"

#include "core/LifeCycle.h"

namespace game {

std::vector<std::pair<std::type_index, uint8_t>>& PoolManager::registeredResideCounts() {
  static std::vector<std::pair<std::type_index, uint8_t>> counts;
  return counts;
}

void PoolManager::RegisterResideCount(std::type_index type, uint8_t count) {
  registeredResideCounts().emplace_back(type, count);
  // Exists() is asked first because Inst() would create the manager just to set a count.
  if (Exists()) Inst()->classObjectPool().SetResideCount(type, count);
}

void PoolManager::RegisterStartupStep() {
  LifeCycleAddConfig::Register(StartupStep::PoolManager,
                               [] { return AsLifeObject(PoolManager::Inst()); });
}

void PoolManager::Init() {
  _classObjectPool = std::make_unique<ClassObjectPool>();
  _sceneObjectPool = std::make_unique<SceneObjectPool>(*this);
  // Set before the replay, so a registered count for the same type is applied after this one.
  _classObjectPool->SetResideCount<StringObjectDictionary>(3);
  for (auto& [type, count] : registeredResideCounts())
    _classObjectPool->SetResideCount(type, count);
}

platform::GameObject* PoolManager::SceneObjectSpawn(std::string_view poolName,
                                                    platform::Transform* parent, bool isUIPre) {
  // With a null template, a pool that does not exist yet is loaded from the path poolName.
  return SceneObjectSpawn(poolName, nullptr, parent, isUIPre);
}

platform::GameObject* PoolManager::SceneObjectSpawn(std::string_view poolName,
                                                    platform::GameObject* templateObject,
                                                    platform::Transform* parent, bool isUIPre) {
  platform::GameObject* obj = _sceneObjectPool->Spawn(poolName, templateObject, parent);
  if (obj && isUIPre) {
    auto p = obj->transform()->position();
    // World z, not local: (2, 5, -7) becomes (2, 5, 0) whatever the parent's depth.
    p.z = 0;
    obj->transform()->SetPosition(p);
  }
  return obj;
}

void PoolManager::SceneObjectDespawn(std::string_view poolName, platform::GameObject* obj) {
  _sceneObjectPool->Unspawn(poolName, obj);
}

void PoolManager::SceneObjectDespawn(std::string_view poolName, platform::GameObject* obj,
                                     float delay, std::function<void()> action) {
  _sceneObjectPool->Unspawn(poolName, obj, delay, std::move(action));
}

}  // namespace game
