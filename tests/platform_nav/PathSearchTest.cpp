/*
 * Draws small grids as text, checks NavGrid's line-of-sight and nearest-cell queries on them, then
 * runs PathSearch over such grids. Find writes the cells where the path turns into the caller's
 * array, without the start, and returns their count. The last one is the goal, or a cell close to
 * it when the goal is cut off. 0 means already there, and -1 is the answer for a blocked start.
 * One PathSearch serves many searches, and once Reserve has been called they allocate nothing.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "AllocCounter.h"
#include "platform/nav/NavGrid.h"
#include "platform/nav/PathSearch.h"

using namespace platform;

namespace {

// A grid drawn as text, top row = highest z: '#' blocked, '.' free.
NavGrid Draw(const std::vector<std::string>& rows) {
  NavGrid g;
  const int depth = static_cast<int>(rows.size());
  // The first row sets the width, so a drawing needs at least one row, and all rows the same
  // length.
  const int width = static_cast<int>(rows[0].size());
  g.Reset(0, 0, width, depth, 1);
  // Rows are flipped so that z grows upward: in a five-row drawing, row 1 becomes z = 3.
  for (int r = 0; r < depth; ++r)
    for (int x = 0; x < width; ++x) g.SetWalkable({x, depth - 1 - r}, rows[r][x] != '#');
  return g;
}

// Every cell on the segments start → corners is walkable.
void ExpectClear(const NavGrid& g, NavCell start, const NavCell* corners, int n) {
  // The corners leave out the start, so the first segment begins there. With n of 0 or less
  // nothing is checked; callers assert n first.
  NavCell from = start;
  for (int i = 0; i < n; ++i) {
    EXPECT_TRUE(g.LineOfSight(from, corners[i]))
        << "segment " << from.x << "," << from.z << " → " << corners[i].x << "," << corners[i].z;
    from = corners[i];
  }
}

TEST(NavGridTest, LineOfSightStopsAtBlockedCellsAndCorners) {
  NavGrid g = Draw({
      ".....",
      "..#..",
      ".....",
      "#....",
      ".#...",
  });
  struct Case {
    NavCell a, b;
    bool clear;
  } cases[] = {
      {{0, 2}, {4, 2}, true},   // the free middle row
      {{0, 3}, {4, 3}, false},  // through the block at (2, 3)
      {{1, 2}, {3, 4}, false},  // diagonally across the block
      {{1, 1}, {2, 2}, true},   // diagonally past free cells
      {{0, 0}, {1, 1}, false},  // squeezing between (0, 1) and (1, 0)
      {{2, 2}, {2, 2}, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(g.LineOfSight(c.a, c.b), c.clear)
        << c.a.x << "," << c.a.z << " → " << c.b.x << "," << c.b.z;
}

TEST(NavGridTest, NearestWalkableLooksOutwardRingByRing) {
  NavGrid g = Draw({
      ".....",
      ".###.",
      ".###.",
      ".###.",
      ".....",
  });
  NavCell out;
  ASSERT_TRUE(g.NearestWalkable({2, 2}, out));
  // The block fills the whole first ring around (2, 2), so the answer lies in ring 2. Only the
  // ring is checked, since several cells there are free.
  EXPECT_EQ(std::max(std::abs(out.x - 2), std::abs(out.z - 2)), 2);
  ASSERT_TRUE(g.NearestWalkable({1, 2}, out));
  // (0, 1), (0, 2) and (0, 3) are all free in the first ring; the straight neighbour is expected,
  // not a diagonal one.
  EXPECT_EQ(out, (NavCell{0, 2}));
  ASSERT_TRUE(g.NearestWalkable({4, 4}, out));
  EXPECT_EQ(out, (NavCell{4, 4}));
  NavGrid none = Draw({"##", "##"});
  EXPECT_FALSE(none.NearestWalkable({0, 0}, out));
}

TEST(PathSearchTest, GoesAroundAWallThroughItsGap) {
  NavGrid g = Draw({
      "..........",
      "..........",
      "#######...",
      "..........",
      "..........",
  });
  PathSearch search;
  std::array<NavCell, 32> corners{};
  const NavCell start{0, 0}, goal{0, 4};
  int n = search.Find(g, start, goal, corners.data(), 32);
  ASSERT_GT(n, 1);  // not a straight line: the wall is in the way
  EXPECT_EQ(corners[n - 1], goal);
  ExpectClear(g, start, corners.data(), n);
  // The wall covers x = 0 to 6 at z = 2. The last corner is left out because the goal itself is at
  // x = 0.
  for (int i = 0; i < n - 1; ++i) EXPECT_GE(corners[i].x, 6) << "turns at the gap";
}

TEST(PathSearchTest, StraightWhenNothingIsInTheWayAndEmptyWhenAlreadyThere) {
  NavGrid g = Draw({"......", "......", "......"});
  PathSearch search;
  std::array<NavCell, 8> corners{};
  ASSERT_EQ(search.Find(g, {0, 0}, {5, 2}, corners.data(), 8), 1);
  EXPECT_EQ(corners[0], (NavCell{5, 2}));
  EXPECT_EQ(search.Find(g, {3, 1}, {3, 1}, corners.data(), 8), 0);
  NavGrid blocked = Draw({"#.", ".."});
  // The '#' in the top row is the start cell (0, 1).
  EXPECT_EQ(search.Find(blocked, {0, 1}, {1, 0}, corners.data(), 8), -1);
}

TEST(PathSearchTest, AnUnreachableGoalLeadsToTheNearestReachedCell) {
  NavGrid g = Draw({
      "...#...",
      "...#.#.",
      "...#...",
  });
  PathSearch search;
  std::array<NavCell, 8> corners{};
  int n = search.Find(g, {0, 1}, {6, 1}, corners.data(), 8);
  ASSERT_GT(n, 0);
  // Only x is compared: the wall fills column 3, and the path may end in any row beside it.
  EXPECT_EQ(corners[n - 1].x, 2);  // against the wall, as close as it gets
}

TEST(PathSearchTest, RepeatedSearchesAllocateNothing) {
  NavGrid g;
  // 100 units at 2 per cell give 50 cells a side, so the indices below run from 0 to 49.
  g.Reset(-50, -50, 50, 50, 2);
  g.BlockRect(-20, -4, 30, 4);
  PathSearch search;
  // Memory is taken before the counting scope opens, so it is not charged to the searches.
  search.Reserve(g.cellCount());
  std::array<NavCell, 32> corners{};
  alloc_counter::Scope scope;
  for (int i = 0; i < 100; ++i) {
    // For i = 8 this goes from (8, 0) to (6, 49). From i = 50 on the pairs repeat.
    NavCell a{i % 50, 0}, b{(i * 7) % 50, 49};
    EXPECT_GT(search.Find(g, a, b, corners.data(), 32), 0);
  }
  if (alloc_counter::kEnabled) {
    EXPECT_EQ(scope.allocations(), 0u);
  }
}

}  // namespace
