// The walkable area of a scene: a rectangle of ground centred on its object, cut into cells
// of `cellSize`, minus the cells under every enabled NavObstacle (grown by `agentRadius`, so
// an agent's body keeps clear of them). Agents use the last enabled surface unless given
// one. The grid is baked again, without allocating, whenever an obstacle comes, goes or is
// re-marked; `version` tells agents their path may be stale.
#pragma once

#include "platform/engine/Component.h"
#include "platform/nav/NavGrid.h"
#include "platform/nav/PathSearch.h"

namespace platform {

class FieldReader;

class NavSurface : public Component {
 public:
  NavSurface() { SetReceivesFrameHooks(false); }
  NavSurface(const NavSurface& o)
      : Component(o), size(o.size), cellSize(o.cellSize), agentRadius(o.agentRadius) {}

  Vector2 size{200, 200};  // world units along x and z
  float cellSize = 2;
  float agentRadius = 0.5f;

  static NavSurface* current();

  // The grid, baked first when something changed.
  const NavGrid& grid();
  PathSearch& search() { return search_; }
  // Bumped by every bake.
  unsigned version() const { return version_; }
  // Something moved: bake before the next use.
  void MarkDirty() { dirty_ = true; }
  static void MarkAllDirty();

  static void Register();  // "NavSurface" in the prefab registry

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Bake();

  NavGrid grid_;
  PathSearch search_;
  bool dirty_ = true;
  unsigned version_ = 0;
};

}  // namespace platform
