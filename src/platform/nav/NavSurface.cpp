/*
 * Holds the enabled surfaces in a shared list and turns a surface's rectangle, less the grown
 * obstacle boxes, into grid cells. Marking only raises a flag; the bake runs inside the next
 * `grid()` call, so several changes between two calls cost one bake, and `version()` rises only
 * then.
 */
#include "platform/nav/NavSurface.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Prefab.h"
#include "platform/nav/NavObstacle.h"

namespace platform {
namespace {
std::vector<NavSurface*>& Enabled() {
  static std::vector<NavSurface*> list;
  return list;
}
}  // namespace

NavSurface* NavSurface::current() {
  return Enabled().empty() ? nullptr : Enabled().back();
}

void NavSurface::MarkAllDirty() {
  for (NavSurface* s : Enabled()) s->MarkDirty();
}

void NavSurface::OnEnable() {
  Enabled().push_back(this);
  // A disabled surface is off the list and misses `MarkAllDirty`, so it bakes afresh on return.
  dirty_ = true;
}

void NavSurface::OnDisable() {
  std::erase(Enabled(), this);
}

const NavGrid& NavSurface::grid() {
  if (dirty_) Bake();
  return grid_;
}

void NavSurface::Bake() {
  dirty_ = false;
  ++version_;
  const float cs = cellSize > 0 ? cellSize : 1;
  const int w = std::max(1, static_cast<int>(std::ceil(size.x / cs)));
  const int d = std::max(1, static_cast<int>(std::ceil(size.y / cs)));
  const Vector3 c = transform()->position();
  // Rounding up may overshoot `size`, evenly on both sides: 5 units in cells of 2 give 3 cells, 6
  // units wide.
  const float ox = c.x - w * cs * 0.5f, oz = c.z - d * cs * 0.5f;
  grid_.Reset(ox, oz, w, d, cs);  // the same size again keeps the cells' storage
  for (NavObstacle* o : NavObstacle::enabledObstacles()) {
    float x0, z0, x1, z1;
    o->Bounds(x0, z0, x1, z1);
    grid_.BlockRect(x0 - agentRadius, z0 - agentRadius, x1 + agentRadius, z1 + agentRadius);
  }
  search_.Reserve(grid_.cellCount());
}

void NavSurface::Register() {
  ComponentRegistry::Register<NavSurface>("NavSurface", [](NavSurface& s, FieldReader& r) {
    r.Read("size", s.size);
    r.Read("cellSize", s.cellSize);
    r.Read("agentRadius", s.agentRadius);
  });
}

}  // namespace platform
