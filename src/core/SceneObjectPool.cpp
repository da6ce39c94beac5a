/*
 * Hands out reusable copies of template objects by pool name and takes them back. Get finds or
 * creates the named pool, which reuses its oldest free member or copies the template; Save parks
 * the member and queues it for the next Get. Members are held through Refs because other code may
 * destroy them at any time, so each Ref is tested before its object is used.
 */
#include "core/SceneObjectPool.h"

#include "core/LoadManager.h"
#include "platform/engine/Log.h"
#include "platform/engine/Routine.h"

namespace game {

namespace {
constexpr float kFar = 1e9f;

void LogNoPool(std::string_view poolName) {
  platform::Debug::LogError("找不到对象池：" + std::string(poolName));
}

// The name is an owned string because a view could dangle during the wait. The object is a Ref, so
// one destroyed meanwhile is ignored by Save, yet the action still runs. mgr is a raw pointer and
// must outlive the wait.
platform::Routine SaveLater(SceneObjectPoolMgr* mgr, std::string poolName,
                            platform::Ref<platform::GameObject> obj, float delay,
                            std::function<void()> action) {
  co_await platform::WaitForSeconds{delay};
  mgr->Save(poolName, obj.get());
  if (action) action();
}
}  // namespace

// ---- ObjectPool -----------------------------------------------------------------------------

ObjectPool::ObjectPool(platform::GameObject* templateObject, platform::Transform* parking)
    : template_(templateObject), parking_(parking) {}

platform::GameObject* ObjectPool::Get(platform::Transform* parent) {
  platform::GameObject* member = nullptr;
  // A parked member can still be destroyed by someone else; those are passed over.
  while (!member && !pool.empty()) {
    member = pool.front().get();
    pool.pop_front();
  }
  if (!member) {
    platform::GameObject* t = template_.get();
    if (!t) {
      platform::Debug::LogError("the template of this pool has been destroyed");
      return nullptr;
    }
    member = platform::Instantiate(t, parent);
    member->SetName(t->name());
    // Recorded only among all members, not the free ones: it joins the free queue when Save
    // returns it.
    _pool.emplace_back(member);
    return member;
  }
  // Keeps the local placement the member had while parked, which is far away, so the caller has to
  // position a reused member; a new copy starts from the template's placement.
  member->transform()->SetParent(parent, false);
  return member;
}

void ObjectPool::Save(platform::GameObject* obj) {
  // Reparent first: the world position set next then holds whatever the parking transform is,
  // whereas the opposite order would shift it by that transform.
  obj->transform()->SetParent(parking_.get(), false);
  obj->transform()->SetPosition({kFar, kFar, kFar});
  pool.emplace_back(obj);
}

void ObjectPool::Clear() {
  // Walks every member, so objects still in use are destroyed too.
  for (auto& m : _pool)
    if (m) platform::Destroy(m.get());
  pool.clear();
  _pool.clear();
}

// ---- SceneObjectPoolMgr ---------------------------------------------------------------------

SceneObjectPoolMgr::SceneObjectPoolMgr(platform::Component& host) : host_(&host) {}

ObjectPool* SceneObjectPoolMgr::FindPool(std::string_view poolName) const {
  auto it = poolDic.find(poolName);
  return it == poolDic.end() ? nullptr : it->second.get();
}

platform::GameObject* SceneObjectPoolMgr::Get(std::string_view poolName,
                                              platform::Transform* parent,
                                              platform::GameObject* templateObject) {
  // An existing pool wins and templateObject is then ignored, even if it differs from the pool's
  // own.
  if (ObjectPool* pool = FindPool(poolName)) return pool->Get(parent);
  platform::GameObject* t = templateObject && templateObject->IsAlive()
                                ? templateObject
                                : LoadManager::Inst()->Load<platform::GameObject>(poolName);
  if (!t) return nullptr;  // the loader has said which path is missing
  CreatePool(poolName, t);
  return FindPool(poolName)->Get(parent);
}

void SceneObjectPoolMgr::CreatePool(std::string_view poolName,
                                    platform::GameObject* templateObject) {
  // Replacing the entry would lose track of the members already handed out.
  if (FindPool(poolName)) return;
  platform::Transform* parking = host_ ? host_->transform() : nullptr;
  poolDic.emplace(std::string(poolName), std::make_unique<ObjectPool>(templateObject, parking));
}

void SceneObjectPoolMgr::Save(std::string_view poolName, platform::GameObject* obj) {
  ObjectPool* pool = FindPool(poolName);
  if (!pool) {
    LogNoPool(poolName);
    return;
  }
  // Tested after the lookup, so an unknown pool is logged even when obj is null.
  if (!obj || !obj->IsAlive()) return;
  pool->Save(obj);
}

void SceneObjectPoolMgr::Save(std::string_view poolName, platform::GameObject* obj, float delay,
                              std::function<void()> action) {
  // The pool name is not checked here; an unknown one is logged only when the delay ends.
  if (!obj || !obj->IsAlive() || !host_) return;
  host_->StartCoroutine(SaveLater(this, std::string(poolName),
                                  platform::Ref<platform::GameObject>(obj), delay,
                                  std::move(action)));
}

void SceneObjectPoolMgr::ClearPool(std::string_view poolName) {
  ObjectPool* pool = FindPool(poolName);
  if (!pool) {
    LogNoPool(poolName);
    return;
  }
  pool->Clear();
}

}  // namespace game
