// Named pools of scene objects copied from a template (tips, fly-in layers, reward icons,
// crab bubbles, reward effects).
//
//   ObjectPool          one pool: its template, the queue of free members and every member
//                       it ever made;
//   SceneObjectPoolMgr  the pools by name — a template's resource path ("Prefabs/UIAniPre")
//                       or a name the caller gives with a template of its own ("TipPool");
//   SceneObjectPool     the front the pool manager and some callers use.
//
// A free member is not switched off: it is parked under the pool manager's object at the
// world position (1e9, 1e9, 1e9), far outside every camera, and its behaviours run on there,
// so taking and returning never toggles active state. Pools only grow, and never notice an
// object given back twice. Main thread only.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"

namespace game {

class ObjectPool {
 public:
  // `parking` is where free members wait.
  ObjectPool(platform::GameObject* templateObject, platform::Transform* parking);

  // A free member (the oldest), or a new copy of the template bearing the template's name,
  // moved under `parent` with its local placement kept (to the scene root when none).
  platform::GameObject* Get(platform::Transform* parent);
  void Save(platform::GameObject* obj);

  platform::GameObject* templateObject() const { return template_.get(); }
  const std::deque<platform::Ref<platform::GameObject>>& Pool() const { return pool; }
  const std::deque<platform::Ref<platform::GameObject>>& _Pool() const { return _pool; }
  // Destroys every member ever made and empties both queues; the template stays.
  void Clear();

 private:
  platform::Ref<platform::GameObject> template_;
  platform::Ref<platform::Transform> parking_;
  std::deque<platform::Ref<platform::GameObject>> pool;   // free members
  std::deque<platform::Ref<platform::GameObject>> _pool;  // every member, free or in use
};

class SceneObjectPoolMgr {
 public:
  // `host` parks the free members and runs the delayed returns (the pool manager).
  explicit SceneObjectPoolMgr(platform::Component& host);

  // A member of the named pool under `parent`. A pool that does not exist yet is made from
  // `templateObject` when that is given, else from the template at the resource path
  // `poolName`; none when neither exists (and no pool is made).
  platform::GameObject* Get(std::string_view poolName, platform::Transform* parent,
                            platform::GameObject* templateObject = nullptr);
  // Adds a pool unless one of that name exists.
  void CreatePool(std::string_view poolName, platform::GameObject* templateObject);

  // Gives obj back to its pool at once: logs "找不到对象池：" + name for an unknown pool, and
  // ignores an object that has been destroyed.
  void Save(std::string_view poolName, platform::GameObject* obj);
  // The same after `delay` seconds of game time, then the action. Nothing happens (the
  // action included) when obj is already gone at the call.
  void Save(std::string_view poolName, platform::GameObject* obj, float delay,
            std::function<void()> action = {});

  // Destroys every member of the pool; the pool stays, so later Gets make fresh members.
  void ClearPool(std::string_view poolName);

  ObjectPool* FindPool(std::string_view poolName) const;

 private:
  platform::Ref<platform::Component> host_;
  std::map<std::string, std::unique_ptr<ObjectPool>, std::less<>> poolDic;
};

class SceneObjectPool {
 public:
  explicit SceneObjectPool(platform::Component& host) : mgr_(host) {}

  platform::GameObject* Spawn(std::string_view path, platform::Transform* parent) {
    return mgr_.Get(path, parent);
  }
  platform::GameObject* Spawn(std::string_view path, platform::GameObject* templateObject,
                              platform::Transform* parent) {
    return mgr_.Get(path, parent, templateObject);
  }
  void Unspawn(std::string_view path, platform::GameObject* obj) { mgr_.Save(path, obj); }
  void Unspawn(std::string_view path, platform::GameObject* obj, float delay,
               std::function<void()> action = {}) {
    mgr_.Save(path, obj, delay, std::move(action));
  }
  void ClearPool(std::string_view poolName) { mgr_.ClearPool(poolName); }

  SceneObjectPoolMgr& mgr() { return mgr_; }

 private:
  SceneObjectPoolMgr mgr_;
};

}  // namespace game
