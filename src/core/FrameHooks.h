// Frame-loop services for code that is not itself a component:
//   FrameHookRuntime  forwards the engine's frame hooks to delegates and hosts routines of
//                     plain classes (the request tool starts its GETs and POSTs on it);
//   FrameHookExtend   a component base whose members are called each frame in `callLevel`
//                     order (lower first) by FrameHookManager;
//   ObservableMgr     a registry of per-frame callbacks.
#pragma once

#include <vector>

#include "core/Singleton.h"
#include "platform/engine/Delegate.h"

namespace game {

using CallBack = platform::Delegate<void()>;
using CallBackFloat = platform::Delegate<void(float)>;

class FrameHookRuntime final : public MonoSingletonAutoAdd<FrameHookRuntime> {
 public:
  platform::MulticastDelegate<void()> OnUpdate;
  platform::MulticastDelegate<void(float)> OnUpdateExpend;  // with the frame's elapsed seconds
  platform::MulticastDelegate<void()> OnFixedUpdate;
  platform::MulticastDelegate<void()> OnLateUpdate;
  platform::MulticastDelegate<void()> OnGUIUpdate;
  platform::MulticastDelegate<void()> OnDrawGizmosUpdate;  // no editor here: never raised
  platform::MulticastDelegate<void()> OnApplicationExit;

 protected:
  void Update() override;
  void FixedUpdate() override;
  void LateUpdate() override;
  void OnGUI() override;
  void OnApplicationQuit() override;
};

class FrameHookExtend : public platform::Component {
 public:
  int32_t callLevel = 1;

  void UpdateEx() { OnUpdate(); }
  void FixedUpdateEx() { OnFixedUpdate(); }
  void LateUpdateEx() { OnLateUpdate(); }
  void OnGUIEx() { OnGUIUpdate(); }

 protected:
  virtual void OnUpdate() {}
  virtual void OnFixedUpdate() {}
  virtual void OnLateUpdate() {}
  virtual void OnGUIUpdate() {}
  // Joins the ordered list while active. Subclasses that override these call them.
  void OnEnable() override;
  void OnDisable() override;
};

class FrameHookManager {
 public:
  static void Add(FrameHookExtend* m);
  static void Remove(FrameHookExtend* m);
  // Hooks the manager's four callbacks into the runtime once (again only if that runtime
  // object was destroyed and a new one made).
  static void Init();
  static const std::vector<FrameHookExtend*>& mlist() { return mlist_(); }
  static bool isInit();

 private:
  static void OnUpdate();
  static void OnFixedUpdate();
  static void OnLateUpdate();
  static void OnGUIUpdate();
  static std::vector<FrameHookExtend*>& mlist_();
};

class ObservableMgr final : public MonoSingleton<ObservableMgr> {
 public:
  using GameUpdate = platform::Delegate<void()>;

  // Makes the "ObservableMgr" object (surviving scene loads) unless one exists.
  static void Init();
  // Ignored silently while no instance exists.
  static void RegisterRefreshUpdateFun(const GameUpdate& fn);
  static void RemoveRefreshUpdateFun(const GameUpdate& fn);
  void RegisterUpdateFun(const GameUpdate& fn) { _gameUpdate += fn; }
  void RemoveUpdateFun(const GameUpdate& fn) { _gameUpdate -= fn; }
  size_t Count() const { return _gameUpdate.Count(); }

 protected:
  void Update() override;

 private:
  platform::MulticastDelegate<void()> _gameUpdate;
};

}  // namespace game
