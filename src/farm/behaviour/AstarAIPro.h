// The farm animals' driver: it reserves a node of the current land's node set as the
// animal's place and walks there; the node is given back with `ResetAI` when the animal
// leaves the farm.
#pragma once

#include "farm/behaviour/AIBase.h"
#include "platform/engine/Object.h"

namespace game {

class AstarAIPro : public AIBase {
 public:
  AstarAIPro() = default;
  AstarAIPro(const AstarAIPro& o) : AIBase(o) {}

  // Reserves the first free node of the population manager's current node set (the given
  // set when there is no population manager).
  void Init(NodeMgr* nodeMgr) override;
  // Heads for the target; it is reached once the whole units of distance left are at most
  // `stopDis`.
  void AUpdate() override;
  // Frees the reserved node.
  void ResetAI() override;
  // Frees the node and forgets the target and the node set (the animal is despawned).
  void ResetData();

  platform::Transform* currentPos() const { return currentPos_.get(); }
  NodeMgr* nodeMgr() const { return nodeMgr_.get(); }
  bool isBornMove = false;

  static void Register();  // "AstarAIPro"

 private:
  platform::Ref<platform::Transform> currentPos_;
  platform::Ref<NodeMgr> nodeMgr_;
};

}  // namespace game
