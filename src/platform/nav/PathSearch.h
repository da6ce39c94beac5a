// A* over a NavGrid: eight neighbours, no cutting past a blocked corner, octile distance as
// the estimate. Every buffer is sized to the grid once (`Reserve`), and marks are stamped
// with a search number instead of being cleared, so a search allocates nothing and costs
// only the cells it visits. The cell path is then shortened to the corners where it must
// turn (straight-line visibility between cells).
#pragma once

#include <cstdint>
#include <vector>

#include "platform/nav/NavGrid.h"

namespace platform {

class PathSearch {
 public:
  // Sizes the buffers for grids of up to `cellCount` cells (grows only).
  void Reserve(int cellCount);

  // Finds the corners of a path from `start` to `goal` (both walkable), start excluded and
  // goal included, into `corners` (at most `maxCorners`; a longer path is cut short and the
  // caller searches again from where it ends). When the goal cannot be reached the path
  // leads to the reached cell nearest to it. Returns the number of corners written; 0 when
  // start is the goal, -1 when start or goal is not walkable.
  int Find(const NavGrid& grid, NavCell start, NavCell goal, NavCell* corners, int maxCorners);

  // Cells expanded by the last search (for benchmarks and tests).
  int lastExpanded() const { return lastExpanded_; }

 private:
  void Push(int cell, float f);
  int Pop();
  void SiftUp(int pos);
  void SiftDown(int pos);

  std::vector<float> g_, f_;
  std::vector<int32_t> parent_, heapPos_;
  std::vector<uint32_t> stamp_;  // == search_: seen in this search
  std::vector<uint8_t> closed_;
  std::vector<int32_t> heap_;
  std::vector<int32_t> cells_;  // the raw cell path, goal first
  int heapSize_ = 0;
  uint32_t search_ = 0;
  int lastExpanded_ = 0;
};

}  // namespace platform
