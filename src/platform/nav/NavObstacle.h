// Ground an agent must walk around (a building, a fence, a pond): a rectangle of `size`
// on the X–Z plane centred on its object, turned with the object (its bounding rectangle is
// what gets blocked). Call `Refresh` after moving it.
#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace platform {

class NavObstacle : public Component {
 public:
  NavObstacle() { SetReceivesFrameHooks(false); }
  NavObstacle(const NavObstacle& o) : Component(o), size(o.size) {}

  Vector2 size{2, 2};

  // The world rectangle it covers: min x, min z, max x, max z.
  void Bounds(float& minX, float& minZ, float& maxX, float& maxZ) const;
  // The obstacle moved or changed size: surfaces bake again.
  void Refresh();

  static const std::vector<NavObstacle*>& enabledObstacles();
  static void Register();  // "NavObstacle"

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace platform
