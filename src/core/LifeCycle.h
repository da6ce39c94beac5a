// The start-up life cycle: the ordered list of start-up managers, the two phases they may
// join (INIT once, UPDATE every n + 1 frames) and `LifeCycleManager`, which runs both.
//
// The managers of the start-up list live in higher layers (login, networking, the view
// manager, the session). Each registers how to make itself in its fixed slot of the list with
// `LifeCycleAddConfig::Register`, so the order in which they come into being is the list's,
// whatever order the registrations happened in.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "core/LifeCycleInterfaces.h"
#include "core/Singleton.h"

namespace game {

// An entry of a phase list: the object's identity and the interfaces it offers.
struct LifeObject {
  const void* id = nullptr;
  IInit* init = nullptr;
  IUpdate* update = nullptr;
  std::string typeName;
  explicit operator bool() const { return id != nullptr; }
};

template <class T>
LifeObject AsLifeObject(T* obj) {
  LifeObject o;
  if (!obj) return o;
  if constexpr (std::is_polymorphic_v<T>)
    o.id = dynamic_cast<const void*>(obj);  // the whole object, whatever base it came as
  else
    o.id = static_cast<const void*>(obj);
  if constexpr (std::is_polymorphic_v<T>) {
    o.init = dynamic_cast<IInit*>(obj);
    o.update = dynamic_cast<IUpdate*>(obj);
  }
  o.typeName = platform::TypeName<T>();
  return o;
}

class ILifeCycle {
 public:
  virtual ~ILifeCycle() = default;
  // Takes the object when it offers this phase's interface and is not there yet.
  virtual bool Add(const LifeObject& o) = 0;
  virtual void Remove(const void* id) = 0;
  virtual size_t Count() const = 0;
};

template <class T>
class LifeCycle final : public ILifeCycle {
 public:
  bool Add(const LifeObject& o) override {
    T* member = Pick(o);
    if (!member) return false;
    for (auto& e : _objects)
      if (e.id == o.id) return false;
    _objects.push_back({o.id, member});
    return true;
  }
  void Remove(const void* id) override {
    std::erase_if(_objects, [&](const Entry& e) { return e.id == id; });
  }
  size_t Count() const override { return _objects.size(); }
  // Calls the action on every member by index; members added meanwhile are reached too.
  template <class F>
  void Execute(F&& action) {
    for (size_t i = 0; i < _objects.size(); ++i) action(*_objects[i].member);
  }
  std::vector<const void*> Ids() const {
    std::vector<const void*> ids;
    for (auto& e : _objects) ids.push_back(e.id);
    return ids;
  }

 private:
  struct Entry {
    const void* id;
    T* member;
  };
  static T* Pick(const LifeObject& o) {
    if constexpr (std::is_same_v<T, IInit>)
      return o.init;
    else
      return o.update;
  }
  std::vector<Entry> _objects;
};

// The phase lists and the action that runs each phase (static data only).
class LifeCycleConfig {
 public:
  static LifeCycle<IInit>& Init() { return *init_(); }
  static LifeCycle<IUpdate>& Update() { return *update_(); }
  // LifeName -> list, enumerated INIT first.
  static std::map<LifeName, ILifeCycle*>& LifeCycles();
  // LifeName -> action; emptied when the life cycle manager is disabled.
  static std::map<LifeName, std::function<void()>>& LifeCycleFuns();
  // One frame step of an UPDATE member.
  static void Step(IUpdate& u);
  // Fresh, empty lists and the two actions (tests start each case from here).
  static void Reset();

 private:
  static std::unique_ptr<LifeCycle<IInit>>& init_();
  static std::unique_ptr<LifeCycle<IUpdate>>& update_();
};

// The start-up list, in its fixed order.
enum class StartupStep {
  WXLogin,
  HttpManager,
  PoolManager,
  UILayerMgr,
  ConfigManagr,
  InitCustomAttributes,
  AudioManager,
  TaskManager,
  GameManager,
  EFPS,  // only when the frame-rate display is asked for
};

class LifeCycleAddConfig {
 public:
  using Maker = std::function<LifeObject()>;
  // Where a manager says how it is made; `condition` (when set) decides at start-up whether it
  // is made at all. Registering a step again replaces it.
  static void Register(StartupStep step, Maker make, std::function<bool()> condition = {});
  static void Unregister(StartupStep step);
  static void ClearRegistrations();

  // Makes the registered managers in the list's order.
  void Init();
  const std::vector<LifeObject>& Objects() const { return objects_; }

 private:
  std::vector<LifeObject> objects_;
};

class LifeCycleManager final : public MonoSingletonAutoAdd<LifeCycleManager>, public IInit {
 public:
  // Steps 1-4 of start-up: make the list, distribute it over the phases, run INIT.
  void Init() override;
  static void Add(LifeName name, const LifeObject& o);
  template <class T>
  static bool Add(LifeName name, T* obj) {
    auto* cycle = Find(name);
    return cycle && cycle->Add(AsLifeObject(obj));
  }
  static void Remove(LifeName name, const void* id);
  static void RemoveAll(const void* id);
  // What the last Init made, in order (for the driver and the tests).
  const std::vector<LifeObject>& startupObjects() const { return startup_; }

 protected:
  void Update() override;
  void OnDisable() override;

 private:
  static ILifeCycle* Find(LifeName name);
  std::vector<LifeObject> startup_;
};

}  // namespace game
