/*
 * Turns a convex polygon into rectangles of covered pixels by scanning it row by row. For each row
 * it finds where the outline crosses the height of the pixel centres, rounds that stretch to whole
 * columns, and stretches the last rectangle downwards when the extent repeats.
 */
#include "platform/render/PolygonSpans.h"

#include <algorithm>
#include <cmath>

namespace platform::render {

void ConvexSpans(const SDL_FPoint* pts, size_t count, int width, int height,
                 std::vector<SDL_Rect>& out) {
  out.clear();
  if (count < 3 || width <= 0 || height <= 0) return;
  float top = pts[0].y, bottom = pts[0].y;
  for (size_t i = 1; i < count; ++i) {
    top = std::min(top, pts[i].y);
    bottom = std::max(bottom, pts[i].y);
  }
  if (!(top < bottom)) return;  // flat, or NaN
  // Rows whose centre y + 0.5 lies in [top, bottom).
  const int y0 = static_cast<int>(std::clamp(std::ceil(top - 0.5f), 0.f, float(height)));
  // With top 0.2 and bottom 2.7 the rows are 0 to 2, whose centres 0.5, 1.5 and 2.5 lie inside.
  const int y1 = static_cast<int>(std::clamp(std::ceil(bottom - 0.5f), 0.f, float(height)));
  for (int y = y0; y < y1; ++y) {
    const float yc = y + 0.5f;
    float left = INFINITY, right = -INFINITY;
    for (size_t i = 0; i < count; ++i) {
      const SDL_FPoint a = pts[i], b = pts[(i + 1) % count];
      // Level edges end up here too, so the division below never has a zero divisor.
      if ((a.y <= yc) == (b.y <= yc)) continue;  // the edge does not cross this row
      const float x = a.x + (yc - a.y) * (b.x - a.x) / (b.y - a.y);
      left = std::min(left, x);
      right = std::max(right, x);
    }
    if (!(left < right)) continue;
    // Columns whose centre x + 0.5 lies in [left, right).
    const int x0 = static_cast<int>(std::clamp(std::ceil(left - 0.5f), 0.f, float(width)));
    const int x1 = static_cast<int>(std::clamp(std::ceil(right - 0.5f), 0.f, float(width)));
    if (x1 <= x0) continue;
    if (!out.empty()) {
      SDL_Rect& last = out.back();
      // The row must also follow directly.
      if (last.x == x0 && last.w == x1 - x0 && last.y + last.h == y) {
        ++last.h;
        continue;
      }
    }
    out.push_back({x0, y, x1 - x0, 1});
  }
}

}  // namespace platform::render
