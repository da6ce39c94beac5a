/*
 * Sizes pictures to their pixels and decides which part of a partly filled image counts as drawn.
 * The size comes from the run-time picture or, for a named sprite, from one lookup shared by all
 * images. For radial fills, FillContains takes centre, start direction and sweep from
 * RadialFillSweep and compares angles.
 */
#include "platform/ui/Image.h"

#include <cmath>

namespace platform {
namespace {

// Built on first use, so a lookup can be registered even during static initialisation. Until then
// it is empty, and SpriteSize tests for that because calling an empty std::function throws.
Image::SpriteSizeLookup& Lookup() {
  static Image::SpriteSizeLookup lookup;
  return lookup;
}

}  // namespace

void Image::SetSpriteSizeLookup(SpriteSizeLookup lookup) {
  Lookup() = std::move(lookup);
}

bool Image::SpriteSize(std::string_view sprite, Vector2& size) {
  auto& lookup = Lookup();
  return lookup && !sprite.empty() && lookup(sprite, size);
}

// A run-time picture decides alone: if its size isn't positive the call fails without trying the
// sprite, and the rect stays as it was.
bool Image::SetNativeSize() {
  Vector2 size = picture_.size;
  RectTransform* rt = rectTransform();
  if (!rt || !(picture_ ? size.x > 0 && size.y > 0 : SpriteSize(sprite_, size))) return false;
  rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, size.x);
  rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, size.y);
  return true;
}

// Centre and starting direction of each radial fill, clockwise; counter-clockwise starts from
// the other end of the same sweep.
Image::RadialSweep Image::RadialFillSweep() const {
  // Wraps into 0..3, since % keeps the sign: -1 gives 3, 5 gives 1.
  const int origin = ((fillOrigin % 4) + 4) % 4;
  const bool clockwise = fillClockwise;
  switch (fillMethod) {
    case FillMethod::Radial90: {
      static const Vector2 corners[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
      static const Vector2 cw[4] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}};
      static const Vector2 ccw[4] = {{1, 0}, {0, -1}, {-1, 0}, {0, 1}};
      return {corners[origin], clockwise ? cw[origin] : ccw[origin], 90};
    }
    case FillMethod::Radial180: {
      static const Vector2 edges[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
      static const Vector2 cw[4] = {{-1, 0}, {0, 1}, {1, 0}, {0, -1}};
      static const Vector2 ccw[4] = {{1, 0}, {0, -1}, {-1, 0}, {0, 1}};
      return {edges[origin], clockwise ? cw[origin] : ccw[origin], 180};
    }
    default: {
      static const Vector2 starts[4] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
      return {{0.5f, 0.5f}, starts[origin], 360};
    }
  }
}

bool Image::FillContains(Vector2 p) const {
  if (type != Type::Filled) return true;
  if (fillAmount_ >= 1) return true;
  if (fillAmount_ <= 0) return false;
  switch (fillMethod) {
    case FillMethod::Horizontal:
      return fillOrigin % 2 == 0 ? p.x <= fillAmount_ : p.x >= 1 - fillAmount_;
    case FillMethod::Vertical:
      return fillOrigin % 2 == 0 ? p.y <= fillAmount_ : p.y >= 1 - fillAmount_;
    default: {
      const RadialSweep s = RadialFillSweep();
      Vector2 v = p - s.center;
      if (v.x == 0 && v.y == 0) return true;
      // Signed angle from start to v, counter-clockwise positive, then measured along the fill as
      // 0..360. Radial90, origin 0, clockwise, point (0.5, 0.5): cross -0.5 and dot 0.5 give -45,
      // so deg is 45, inside a 0.6 fill (54 degrees).
      float cross = s.start.x * v.y - s.start.y * v.x;
      float dot = s.start.x * v.x + s.start.y * v.y;
      float ccwDeg = std::atan2(cross, dot) * math::kRad2Deg;
      float deg = fillClockwise ? -ccwDeg : ccwDeg;
      if (deg < 0) deg += 360;
      return deg <= fillAmount_ * s.degrees;
    }
  }
}

bool RawImage::SetNativeSize() {
  RectTransform* rt = rectTransform();
  if (!rt || !picture_ || picture_.size.x <= 0 || picture_.size.y <= 0) return false;
  rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, picture_.size.x);
  rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, picture_.size.y);
  return true;
}

}  // namespace platform
