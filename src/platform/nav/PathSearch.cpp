/*
 * Runs A* over grid cell indices with a binary heap ordered by `f_`, the cost so far plus the
 * octile estimate. `Find` sets up the start cell, pops the cheapest open cell until the goal or an
 * empty heap, then follows `parent_` back and thins the cells to corners. The per-cell arrays
 * persist between searches, and their entries count only where `stamp_` equals `search_`. Each
 * search overwrites them, so one object serves one search at a time.
 */
#include "platform/nav/PathSearch.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace platform {
namespace {

constexpr float kDiagonal = 1.41421356f;

float Octile(NavCell a, NavCell b) {
  const float dx = static_cast<float>(std::abs(a.x - b.x));
  const float dz = static_cast<float>(std::abs(a.z - b.z));
  // For dx 5 and dz 2 this is 7 - 0.586 * 2 = 5.83: three straight steps and two diagonal ones. It
  // never exceeds the true cost, short of rounding, so closed cells need no reopening.
  return dx + dz + (kDiagonal - 2) * std::min(dx, dz);
}

}  // namespace

void PathSearch::Reserve(int cellCount) {
  const size_t n = static_cast<size_t>(std::max(cellCount, 1));
  if (stamp_.size() >= n) return;
  g_.resize(n);
  f_.resize(n);
  parent_.resize(n);
  heapPos_.resize(n);
  // Stamps and `search_` restart together; `Find` increments before use, so a zero stamp never
  // reads as seen.
  stamp_.assign(n, 0);
  closed_.resize(n);
  heap_.resize(n);
  cells_.resize(n);
  search_ = 0;
}

void PathSearch::SiftUp(int pos) {
  const int cell = heap_[pos];
  const float f = f_[cell];
  while (pos > 0) {
    const int up = (pos - 1) / 2;
    if (f_[heap_[up]] <= f) break;
    heap_[pos] = heap_[up];
    // `heapPos_` must follow each move, since `Find` uses it to locate an open cell whose cost
    // drops.
    heapPos_[heap_[pos]] = pos;
    pos = up;
  }
  heap_[pos] = cell;
  heapPos_[cell] = pos;
}

void PathSearch::SiftDown(int pos) {
  const int cell = heap_[pos];
  const float f = f_[cell];
  for (;;) {
    int child = 2 * pos + 1;
    if (child >= heapSize_) break;
    if (child + 1 < heapSize_ && f_[heap_[child + 1]] < f_[heap_[child]]) ++child;
    if (f_[heap_[child]] >= f) break;
    heap_[pos] = heap_[child];
    heapPos_[heap_[pos]] = pos;
    pos = child;
  }
  heap_[pos] = cell;
  heapPos_[cell] = pos;
}

void PathSearch::Push(int cell, float f) {
  f_[cell] = f;
  heap_[heapSize_] = cell;
  heapPos_[cell] = heapSize_;
  SiftUp(heapSize_++);
}

int PathSearch::Pop() {
  // The heap must not be empty here; `Find` checks `heapSize_` first.
  const int top = heap_[0];
  if (--heapSize_ > 0) {
    heap_[0] = heap_[heapSize_];
    heapPos_[heap_[0]] = 0;
    SiftDown(0);
  }
  return top;
}

int PathSearch::Find(const NavGrid& grid, NavCell start, NavCell goal, NavCell* corners,
                     int maxCorners) {
  lastExpanded_ = 0;
  if (!grid.Walkable(start) || !grid.Walkable(goal)) return -1;
  if (start == goal) return 0;
  Reserve(grid.cellCount());
  if (++search_ == 0) {  // the stamp wrapped: forget every old mark once
    std::fill(stamp_.begin(), stamp_.end(), 0u);
    search_ = 1;
  }

  const int startIdx = grid.Index(start), goalIdx = grid.Index(goal);
  heapSize_ = 0;
  stamp_[startIdx] = search_;
  closed_[startIdx] = 0;
  g_[startIdx] = 0;
  parent_[startIdx] = -1;
  Push(startIdx, Octile(start, goal));
  int best = startIdx;  // reached cell nearest to the goal, for unreachable goals
  float bestH = Octile(start, goal);

  static constexpr int kDx[8] = {1, -1, 0, 0, 1, 1, -1, -1};
  static constexpr int kDz[8] = {0, 0, 1, -1, 1, -1, 1, -1};
  while (heapSize_ > 0) {
    const int cur = Pop();
    closed_[cur] = 1;
    ++lastExpanded_;
    if (cur == goalIdx) {
      best = cur;
      break;
    }
    const NavCell c = grid.CellOf(cur);
    const float h = Octile(c, goal);
    // Strictly nearer, so of equally near cells the first one popped stays.
    if (h < bestH) {
      bestH = h;
      best = cur;
    }
    for (int k = 0; k < 8; ++k) {
      const NavCell n{c.x + kDx[k], c.z + kDz[k]};
      if (!grid.Walkable(n)) continue;
      const bool diagonal = k >= 4;
      // No squeezing between two blocked cells, nor past the corner of one.
      if (diagonal && (!grid.Walkable({c.x + kDx[k], c.z}) || !grid.Walkable({c.x, c.z + kDz[k]})))
        continue;
      const int ni = grid.Index(n);
      const float ng = g_[cur] + (diagonal ? kDiagonal : 1.f);
      if (stamp_[ni] != search_) {
        stamp_[ni] = search_;
        closed_[ni] = 0;
        g_[ni] = ng;
        parent_[ni] = cur;
        Push(ni, ng + Octile(n, goal));
      } else if (!closed_[ni] && ng < g_[ni]) {
        // A cheaper way to a cell still in the heap: its `f_` can only fall, so sifting up is
        // enough.
        g_[ni] = ng;
        parent_[ni] = cur;
        f_[ni] = ng + Octile(n, goal);
        SiftUp(heapPos_[ni]);
      }
    }
  }
  // Also reached when the goal is cut off and no reached cell lies nearer than the start.
  if (best == startIdx) return 0;

  // The cell path, end first, then the corners that must be kept, walking from the start.
  int count = 0;
  for (int i = best; i != -1; i = parent_[i]) cells_[count++] = i;
  int written = 0;
  int anchor = count - 1;  // the start
  // Index 0 is the path's end, so `anchor` counts down. `next` starts one cell on, which
  // guarantees progress, and stops before the first cell out of sight, even if a later one would
  // be visible again.
  while (anchor > 0 && written < maxCorners) {
    // The farthest cell along the path still visible from the anchor.
    int next = anchor - 1;
    const NavCell from = grid.CellOf(cells_[anchor]);
    while (next > 0 && grid.LineOfSight(from, grid.CellOf(cells_[next - 1]))) --next;
    corners[written++] = grid.CellOf(cells_[next]);
    anchor = next;
  }
  return written;
}

}  // namespace platform
