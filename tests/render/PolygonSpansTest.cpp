// Convex polygons as rows of pixels: the pixels whose centres are inside, clipped to the target.
#include <gtest/gtest.h>

#include <vector>

#include "platform/render/PolygonSpans.h"

using platform::render::ConvexSpans;

namespace {

// The covered pixels of a 10 × 10 target, as a picture of rows ('#' covered).
std::vector<std::string> Cover(std::vector<SDL_FPoint> pts,
                               std::vector<SDL_Rect>* spans = nullptr) {
  std::vector<SDL_Rect> out;
  ConvexSpans(pts.data(), pts.size(), 10, 10, out);
  std::vector<std::string> rows(10, std::string(10, '.'));
  for (const SDL_Rect& r : out)
    for (int y = r.y; y < r.y + r.h; ++y)
      for (int x = r.x; x < r.x + r.w; ++x) {
        EXPECT_EQ(rows[y][x], '.') << "pixel " << x << "," << y << " covered twice";
        rows[y][x] = '#';
      }
  if (spans) *spans = out;
  return rows;
}

int Covered(const std::vector<std::string>& rows) {
  int n = 0;
  for (auto& r : rows)
    for (char c : r) n += c == '#';
  return n;
}

TEST(ConvexSpans, CoversThePixelsWhoseCentresAreInside) {
  struct Case {
    const char* what;
    std::vector<SDL_FPoint> pts;
    int covered;
  };
  const Case cases[] = {
      {"an aligned square", {{2, 2}, {6, 2}, {6, 5}, {2, 5}}, 12},
      {"the other winding", {{2, 2}, {2, 5}, {6, 5}, {6, 2}}, 12},
      {"half-pixel edges leave the edge pixels out",
       {{2.6f, 2.6f}, {5.4f, 2.6f}, {5.4f, 5.4f}, {2.6f, 5.4f}},
       4},
      {"a right triangle, the diagonal's centres", {{0, 0}, {10, 0}, {0, 10}}, 45},
      {"far outside on every side: the whole target",
       {{-1e6f, -1e6f}, {1e6f, -1e6f}, {1e6f, 1e6f}, {-1e6f, 1e6f}},
       100},
      {"entirely off the target", {{20, 20}, {30, 20}, {30, 30}}, 0},
      {"flat", {{1, 3}, {8, 3}, {5, 3}}, 0},
      {"too few points", {{1, 1}, {8, 8}}, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(Covered(Cover(c.pts)), c.covered) << c.what;
}

TEST(ConvexSpans, RowsOfTheSameExtentAreOneRectangle) {
  std::vector<SDL_Rect> spans;
  Cover({{-5, -5}, {15, -5}, {15, 15}, {-5, 15}}, &spans);
  ASSERT_EQ(spans.size(), 1u);
  EXPECT_EQ(spans[0].x, 0);
  EXPECT_EQ(spans[0].y, 0);
  EXPECT_EQ(spans[0].w, 10);
  EXPECT_EQ(spans[0].h, 10);

  // A diamond: its rows differ but for the two middle ones; a centre on the right or bottom
  // edge is outside, so neighbouring polygons never cover a pixel twice.
  auto rows = Cover({{5, 0}, {10, 5}, {5, 10}, {0, 5}}, &spans);
  EXPECT_EQ(spans.size(), 9u);
  EXPECT_EQ(rows[0], "....#.....");
  EXPECT_EQ(rows[4], "#########.");
  EXPECT_EQ(rows[5], "#########.");
  EXPECT_EQ(rows[9], "....#.....");
}

}  // namespace
