// What every farm visitor shares (the crab, the small animals): when it starts it finds its
// path-finding mover, becomes tappable (a SelectItem) and sets itself up (`InitNpc`).
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace platform {
class GameObject;
class NavAgent;
class Transform;
}  // namespace platform

namespace game {

class SelectItem;
class NodeMgr;

// What the walking visitors share:
// Point `index` of a visitor's walk between the first two points of `nodes` (index mod 2).
platform::Transform* TurnPoint(const NodeMgr* nodes, int index);
// A visitor's effect child ("Fx") moves under the UI canvas's "TimeUI", which draws it over
// the visitor's head; its object, or none.
platform::GameObject* EffectUnderTimeUi(platform::GameObject* visitor);

class NPCBase : public platform::Component {
 public:
  NPCBase() = default;
  NPCBase(const NPCBase& o) : platform::Component(o) {}

  platform::Ref<platform::NavAgent> mover;
  platform::Ref<SelectItem> selectItem;

 protected:
  void Start() override;
  virtual void InitNpc() = 0;
};

}  // namespace game
