// The walkable area as a coarse grid of square cells on the X–Z plane. Cells are walkable or
// blocked; the grid answers cell ↔ world conversions, nearest walkable cells and straight-line
// visibility between cells. Sized once; re-marking obstacles never allocates.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/Math.h"

namespace platform {

struct NavCell {
  int x = 0, z = 0;
  constexpr bool operator==(const NavCell&) const = default;
};

class NavGrid {
 public:
  // A grid of width × depth cells whose lower corner (smallest x and z) is at `origin`.
  void Reset(float originX, float originZ, int width, int depth, float cellSize);

  int width() const { return width_; }
  int depth() const { return depth_; }
  int cellCount() const { return width_ * depth_; }
  float cellSize() const { return cellSize_; }

  bool InBounds(NavCell c) const { return c.x >= 0 && c.z >= 0 && c.x < width_ && c.z < depth_; }
  int Index(NavCell c) const { return c.z * width_ + c.x; }
  NavCell CellOf(int index) const { return {index % width_, index / width_}; }
  bool Walkable(NavCell c) const { return InBounds(c) && walkable_[Index(c)] != 0; }
  void SetWalkable(NavCell c, bool on) {
    if (InBounds(c)) walkable_[Index(c)] = on ? 1 : 0;
  }
  void SetAllWalkable();
  // Blocks every cell that the world rectangle [minX, maxX] × [minZ, maxZ] touches.
  void BlockRect(float minX, float minZ, float maxX, float maxZ);

  // The cell holding a world point, clamped into the grid.
  NavCell CellAt(const Vector3& world) const;
  bool Contains(const Vector3& world) const;
  // The centre of a cell at height y.
  Vector3 CenterOf(NavCell c, float y) const;

  // The walkable cell nearest to `from` (itself when walkable), searching outward ring by
  // ring; false when the grid has none.
  bool NearestWalkable(NavCell from, NavCell& out) const;
  // Whether the straight segment between two cell centres crosses only walkable cells (every
  // cell the segment touches, so paths never clip an obstacle's corner).
  bool LineOfSight(NavCell a, NavCell b) const;

 private:
  float originX_ = 0, originZ_ = 0, cellSize_ = 1;
  int width_ = 0, depth_ = 0;
  std::vector<uint8_t> walkable_;
};

}  // namespace platform
