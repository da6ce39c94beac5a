// A behaviour attached to a scene object, with the engine's hooks:
// Awake (when added, or when its object first becomes active), OnEnable, Start (before its
// first Update), Update, FixedUpdate, LateUpdate, OnGUI, OnDisable, OnDestroy,
// OnApplicationPause and OnApplicationQuit. Components also host routines (Routine.h).
#pragma once

#include <coroutine>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Object.h"

namespace platform {

class GameObject;
class Transform;
struct RoutineState;
struct PromiseBase;
class RoutineHandle;
namespace detail {
void TopFinished(PromiseBase& p, std::coroutine_handle<> frame);
}
template <class T>
class Task;
using Routine = Task<void>;

class Component : public Object {
 public:
  Component() = default;
  // Copies carry the fields of the component, not its attachment or its routines.
  Component(const Component& o)
      : Object(o), enabled_(o.enabled_), receivesFrameHooks_(o.receivesFrameHooks_) {}
  Component& operator=(const Component&) = delete;
  ~Component() override;

  GameObject* gameObject() const { return gameObject_; }
  Transform* transform() const;
  const std::string& name() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool on);
  bool isActiveAndEnabled() const;

  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;

  // Routines run on this component and end when it is destroyed or its object is switched
  // off. A routine runs at once up to its first wait.
  RoutineHandle StartCoroutine(Routine routine);
  void StopCoroutine(const RoutineHandle& handle);
  void StopAllCoroutines();
  size_t RunningRoutineCount() const;

  // A message addressed to this component's object by method name with one text (as the
  // host application sends them). Returns whether this component handles `method`.
  virtual bool ReceiveMessage(std::string_view /*method*/, const std::string& /*arg*/) {
    return false;
  }

  // Makes a copy of this component's fields (used when a scene object is instantiated);
  // none for a component type that cannot be copied.
  std::unique_ptr<Component> Clone() const { return cloner_ ? cloner_(*this) : nullptr; }

 protected:
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void FixedUpdate() {}
  virtual void LateUpdate() {}
  virtual void OnGUI() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}

  // Components that have no per-frame hook (transforms, plain data holders) set this off in
  // their constructor so the frame passes skip them. They still get every other hook.
  void SetReceivesFrameHooks(bool on) { receivesFrameHooks_ = on; }

 private:
  friend class GameObject;
  friend class Engine;
  friend struct RoutineState;
  friend void DestroyImmediate(Component*);
  friend void detail::TopFinished(PromiseBase&, std::coroutine_handle<>);
  using Cloner = std::unique_ptr<Component> (*)(const Component&);
  template <class T>
  static std::unique_ptr<Component> CloneAs(const Component& c) {
    return std::make_unique<T>(static_cast<const T&>(c));
  }

  // Driven by GameObject and Engine.
  void RunAwake();
  void RunEnable();
  void RunDisable();
  void RunDestroy();
  void RoutineFinished(RoutineState* state);

  GameObject* gameObject_ = nullptr;
  Cloner cloner_ = nullptr;
  bool enabled_ = true;
  bool receivesFrameHooks_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enableInEffect_ = false;  // OnEnable ran and OnDisable has not yet
  bool destroyed_ = false;
  bool destroyQueued_ = false;
  bool startQueued_ = false;
  int activeIndex_ = -1;  // slot in the engine's list of enabled components
  std::vector<std::shared_ptr<RoutineState>> routines_;
};

}  // namespace platform
