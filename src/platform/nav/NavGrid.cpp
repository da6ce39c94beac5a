/*
 * Stores one walkable byte per cell, row by row along x, and converts between world points and
 * cells. Conversions floor the scaled offset from the origin, so a point just below the origin
 * falls in cell -1 before clamping, not in cell 0. The nearest-cell and line-of-sight queries read
 * cells through Walkable, which counts those outside the grid as blocked.
 */
#include "platform/nav/NavGrid.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace platform {

void NavGrid::Reset(float originX, float originZ, int width, int depth, float cellSize) {
  originX_ = originX;
  originZ_ = originZ;
  // At least one cell and a positive cell size keep CellAt's clamp range valid and its division
  // defined.
  width_ = std::max(1, width);
  depth_ = std::max(1, depth);
  cellSize_ = cellSize > 0 ? cellSize : 1;
  walkable_.assign(static_cast<size_t>(width_) * depth_, 1);
}

void NavGrid::SetAllWalkable() {
  std::fill(walkable_.begin(), walkable_.end(), uint8_t{1});
}

void NavGrid::BlockRect(float minX, float minZ, float maxX, float maxZ) {
  auto lo = [this](float v, float o) { return static_cast<int>(std::floor((v - o) / cellSize_)); };
  // Clipping leaves an empty range for a rectangle wholly outside the grid. With origin 0 and cell
  // size 1, 1.2 to 3.0 blocks cells 1 to 3, since a touched border counts.
  int x0 = std::max(0, lo(minX, originX_)), x1 = std::min(width_ - 1, lo(maxX, originX_));
  int z0 = std::max(0, lo(minZ, originZ_)), z1 = std::min(depth_ - 1, lo(maxZ, originZ_));
  for (int z = z0; z <= z1; ++z)
    for (int x = x0; x <= x1; ++x) walkable_[static_cast<size_t>(z) * width_ + x] = 0;
}

NavCell NavGrid::CellAt(const Vector3& w) const {
  int x = static_cast<int>(std::floor((w.x - originX_) / cellSize_));
  int z = static_cast<int>(std::floor((w.z - originZ_) / cellSize_));
  return {std::clamp(x, 0, width_ - 1), std::clamp(z, 0, depth_ - 1)};
}

bool NavGrid::Contains(const Vector3& w) const {
  return w.x >= originX_ && w.z >= originZ_ && w.x < originX_ + width_ * cellSize_ &&
         w.z < originZ_ + depth_ * cellSize_;
}

Vector3 NavGrid::CenterOf(NavCell c, float y) const {
  return {originX_ + (c.x + 0.5f) * cellSize_, y, originZ_ + (c.z + 0.5f) * cellSize_};
}

bool NavGrid::NearestWalkable(NavCell from, NavCell& out) const {
  if (Walkable(from)) {
    out = from;
    return true;
  }
  // From a cell inside the grid, this many rings reach every other cell.
  const int maxRing = std::max(width_, depth_);
  for (int r = 1; r <= maxRing; ++r) {
    // The ring's cells, best (closest in straight distance) first.
    bool found = false;
    int best = 0;
    for (int dz = -r; dz <= r; ++dz) {
      for (int dx = -r; dx <= r; ++dx) {
        // Skips the inside of the square, which the smaller rings have covered.
        if (std::abs(dx) != r && std::abs(dz) != r) continue;
        NavCell c{from.x + dx, from.z + dz};
        if (!Walkable(c)) continue;
        int d = dx * dx + dz * dz;
        // On a tie the cell found first stays, so lower z wins, then lower x.
        if (!found || d < best) {
          found = true;
          best = d;
          out = c;
        }
      }
    }
    if (found) return true;
  }
  return false;
}

bool NavGrid::LineOfSight(NavCell a, NavCell b) const {
  // Walks every cell the segment between the two centres passes through.
  const int nx = std::abs(b.x - a.x), nz = std::abs(b.z - a.z);
  const int sx = b.x > a.x ? 1 : -1, sz = b.z > a.z ? 1 : -1;
  NavCell c = a;
  if (!Walkable(c)) return false;
  for (int ix = 0, iz = 0; ix < nx || iz < nz;) {
    // Tells in whole numbers which cell border the segment crosses next: x when negative, z when
    // positive, both at zero. From (0, 0) to (2, 1) the values -1, 1, -3 step x, z, x.
    const int decision = (1 + 2 * ix) * nz - (1 + 2 * iz) * nx;
    if (decision == 0) {
      // Exactly through a corner: both cells beside it must be free too.
      if (!Walkable({c.x + sx, c.z}) || !Walkable({c.x, c.z + sz})) return false;
      c.x += sx;
      c.z += sz;
      ++ix;
      ++iz;
    } else if (decision < 0) {
      c.x += sx;
      ++ix;
    } else {
      c.z += sz;
      ++iz;
    }
    if (!Walkable(c)) return false;
  }
  return true;
}

}  // namespace platform
