// A convex polygon on screen as rows of whole pixels: SDL's software renderer fills
// axis-aligned rectangles at memory speed but rasterises triangles several times slower, and
// the farm's ground covers most of the screen every frame.
#pragma once

#include <SDL.h>

#include <vector>

namespace platform::render {

// The pixels of a `width` × `height` target whose centres lie inside the convex polygon `pts`
// (either winding), as rectangles one row high, neighbouring rows of the same extent merged.
// `out` is replaced. Points may lie far outside the target.
void ConvexSpans(const SDL_FPoint* pts, size_t count, int width, int height,
                 std::vector<SDL_Rect>& out);

}  // namespace platform::render
