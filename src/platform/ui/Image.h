// Pictures: `Image` shows a sprite by name (the atlas resolves names), whole or partly filled;
// `RawImage` shows a texture resource by name. Both show a picture made at run time instead
// (a downloaded head image or prize picture, a share card) when one is set: that is the one way
// such pictures reach the screen, since the renderer finds only resources by name.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/ui/Graphic.h"

namespace platform {

// A picture made at run time, drawn by the renderer through the handle its registration gave
// (platform::render::RawTextures::Picture makes one). `keep` holds the registration: it lasts
// as long as any copy, so an image keeps its picture drawable for as long as it shows it.
struct RuntimePicture {
  uint64_t handle = 0;
  Vector2 size;  // pixels
  std::shared_ptr<const void> keep;
  explicit operator bool() const { return handle != 0; }
};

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
  // A sprite by name; it replaces a run-time picture.
  void SetSprite(std::string name) {
    sprite_ = std::move(name);
    picture_ = {};
  }
  // A run-time picture, drawn in place of the sprite until another sprite or picture is set;
  // an empty picture shows the sprite again.
  const RuntimePicture& picture() const { return picture_; }
  void SetPicture(RuntimePicture picture) { picture_ = std::move(picture); }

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

  // A radial fill's sweep in the rect's 0..1 space: its centre, the direction the fill starts
  // from (for this fillClockwise) and the whole sweep in degrees. The hit test and the renderer
  // share it.
  struct RadialSweep {
    Vector2 center;
    Vector2 start;
    float degrees;
  };
  RadialSweep RadialFillSweep() const;

  // Sizes the rect to the picture's or the sprite's size in pixels, when known.
  bool SetNativeSize();

  // Where sprite sizes come from (the atlas registers one); false for an unknown sprite.
  using SpriteSizeLookup = std::function<bool(std::string_view sprite, Vector2& size)>;
  static void SetSpriteSizeLookup(SpriteSizeLookup lookup);
  static bool SpriteSize(std::string_view sprite, Vector2& size);

 private:
  std::string sprite_;
  RuntimePicture picture_;
  float fillAmount_ = 1;
};

class RawImage : public Graphic {
 public:
  const std::string& texture() const { return texture_; }
  // A texture resource by name; it replaces a run-time picture.
  void SetTexture(std::string name) {
    texture_ = std::move(name);
    picture_ = {};
  }
  // A run-time picture, drawn in place of the named texture; an empty one clears it.
  const RuntimePicture& picture() const { return picture_; }
  void SetPicture(RuntimePicture picture) { picture_ = std::move(picture); }
  uint64_t textureHandle() const { return picture_.handle; }
  // Sizes the rect to the picture's size in pixels; false without a picture.
  bool SetNativeSize();
  // The part of the texture shown, in 0..1.
  Rect uvRect{0, 0, 1, 1};

 private:
  std::string texture_;
  RuntimePicture picture_;
};

}  // namespace platform
