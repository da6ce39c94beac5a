// Pictures: `Image` shows a sprite by name (the atlas that resolves names comes later), whole
// or partly filled; `RawImage` shows a texture by name or by a renderer's handle (downloaded
// head pictures, share cards).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/ui/Graphic.h"

namespace platform {

class Image : public Graphic {
 public:
  enum class Type { Simple, Sliced, Tiled, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
  // Fill origins by method:
  //   Horizontal  0 left, 1 right            Vertical   0 bottom, 1 top
  //   Radial90    0 lower-left, 1 upper-left, 2 upper-right, 3 lower-right (the corner)
  //   Radial180   0 bottom, 1 left, 2 top, 3 right (the edge whose middle is the centre)
  //   Radial360   0 bottom, 1 right, 2 top, 3 left (where the sweep starts)

  const std::string& sprite() const { return sprite_; }
  void SetSprite(std::string name) { sprite_ = std::move(name); }

  Type type = Type::Simple;
  FillMethod fillMethod = FillMethod::Radial360;
  int fillOrigin = 0;
  bool fillClockwise = true;
  bool preserveAspect = false;
  float fillAmount() const { return fillAmount_; }
  void SetFillAmount(float v) { fillAmount_ = v < 0 ? 0 : (v > 1 ? 1 : v); }

  // Whether a point of the rect, in 0..1 of its width and height, is drawn (always true
  // unless the type is Filled).
  bool FillContains(Vector2 normalized) const;

  // Sizes the rect to the sprite's size in pixels, when the size table knows the sprite.
  bool SetNativeSize();

  // Where sprite sizes come from (the atlas registers one); false for an unknown sprite.
  using SpriteSizeLookup = std::function<bool(std::string_view sprite, Vector2& size)>;
  static void SetSpriteSizeLookup(SpriteSizeLookup lookup);
  static bool SpriteSize(std::string_view sprite, Vector2& size);

 private:
  std::string sprite_;
  float fillAmount_ = 1;
};

class RawImage : public Graphic {
 public:
  const std::string& texture() const { return texture_; }
  void SetTexture(std::string name) { texture_ = std::move(name); }
  // An opaque handle from whoever made the texture (0: none); the name is kept as well.
  uint64_t textureHandle() const { return handle_; }
  void SetTextureHandle(uint64_t handle) { handle_ = handle; }
  // The part of the texture shown, in 0..1.
  Rect uvRect{0, 0, 1, 1};

 private:
  std::string texture_;
  uint64_t handle_ = 0;
};

}  // namespace platform
