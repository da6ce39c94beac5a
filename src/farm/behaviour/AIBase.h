// The game's driver of a path-finding agent on a moving object: it owns the target to walk
// to and decides when it counts as reached. It hands the agent its destination from
// `AUpdate`, which runs every frame until the target is reached and whenever the agent is
// about to search a new path. `isMoveComplete`, once set, stays set until `ResetAI`.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"
#include "platform/nav/NavAgent.h"

namespace game {

class NodeMgr;

class AIBase : public platform::Component {
 public:
  AIBase() = default;
  AIBase(const AIBase& o) : platform::Component(o), stopDis(o.stopDis) {}

  virtual void Init(NodeMgr* nodeMgr) = 0;
  virtual void AUpdate() = 0;
  virtual void ResetAI() = 0;

  // The agent's mover: its `speed` is the walking speed.
  platform::NavAgent* mover() const { return ai.get(); }
  bool isDestroy() const { return isDestroy_; }

  platform::Ref<platform::Transform> target;  // the node to walk to
  platform::Ref<platform::NavAgent> ai;
  bool isMoveComplete = false;
  int stopDis = 1;  // reach distance, compared with the whole units of distance left

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void FindAgent();
  void Listen(bool on);

  bool isDestroy_ = false;
  bool listening_ = false;
};

}  // namespace game
