// One land's born points: the capacity check for a new animal (the animal itself then stands
// on a node of the land's NodeMgr). A point is drawn at random among the free ones.
#pragma once

#include <vector>

#include "farm/behaviour/NodeMgr.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"

namespace game {

class FarmRandom;

class BornMgr : public platform::Component {
 public:
  BornMgr() { SetReceivesFrameHooks(false); }
  BornMgr(const BornMgr& o) : platform::Component(o) {}

  // A free point's scene node, drawn uniformly; none (logged) after too many draws hit
  // taken points. Drawing does not take the point.
  platform::Transform* GetBornPoint();
  // Frees the point standing at `position`.
  void ResetNode(const platform::Vector3& position);
  void CollectPoints();

  const std::vector<platform::Ref<Node>>& Points();
  int findCount = 0;                   // draws that hit a taken point, over the land's life
  FarmRandom* randomSource = nullptr;  // the farm's shared generator when none

  static void Register();  // "BornMgr"

 protected:
  void Awake() override;

 private:
  std::vector<platform::Ref<Node>> points;
  bool collected_ = false;
};

}  // namespace game
