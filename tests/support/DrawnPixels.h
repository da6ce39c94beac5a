// What a player sees of a UI node: the engine's current frame drawn offscreen by the real
// renderer with the sprite atlas the build makes, and the pixels inside the node's rectangle on
// screen. For game tests that check a picture is drawn (not a blank box, not a placeholder)
// rather than what the code recorded. A test binary using it defines IDLEFARM_GENERATED_ASSETS
// and depends on the atlas target.
//
//   testing_support::DrawnPixels screen;            // before the views open: sets the screen
//   auto box = screen.Of(icon->rectTransform());    // draws the frame, cuts the node's box
//   EXPECT_GT(box.Share({255, 0, 0}), 0.9);
#pragma once

#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>

#include "platform/engine/Engine.h"
#include "platform/image/Texture2D.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"

namespace testing_support {

// The pixels of one box of the screen, rows from the top.
struct PixelBox {
  std::unique_ptr<platform::Texture2D> pixels;

  int count() const { return pixels ? pixels->width() * pixels->height() : 0; }
  // The share of pixels within `tol` of the colour on every channel (0 for an empty box).
  double Share(platform::Rgba8 c, int tol = 40) const {
    if (count() == 0) return 0;
    int n = 0;
    for (int y = 0; y < pixels->height(); ++y)
      for (int x = 0; x < pixels->width(); ++x) {
        const platform::Rgba8 p = pixels->GetPixel(x, y);
        n += std::abs(p.r - c.r) <= tol && std::abs(p.g - c.g) <= tol && std::abs(p.b - c.b) <= tol;
      }
    return static_cast<double>(n) / count();
  }
  // The share of pixels unlike the same pixel of `other` (a box of the same size) by more than
  // `tol` on some channel.
  double Changed(const PixelBox& other, int tol = 40) const {
    if (count() == 0 || other.count() != count()) return 1;
    int n = 0;
    for (int y = 0; y < pixels->height(); ++y)
      for (int x = 0; x < pixels->width(); ++x) {
        const platform::Rgba8 p = pixels->GetPixel(x, y), q = other.pixels->GetPixel(x, y);
        n += std::abs(p.r - q.r) > tol || std::abs(p.g - q.g) > tol || std::abs(p.b - q.b) > tol;
      }
    return static_cast<double>(n) / count();
  }
  // Every pixel within a few levels of the first: a blank box.
  bool Uniform() const {
    if (count() == 0) return true;
    return Share(pixels->GetPixel(0, 0), 6) >= 0.999;
  }
};

class DrawnPixels {
 public:
  // An offscreen software renderer of the given size; the engine's screen takes its size.
  explicit DrawnPixels(int width = 540, int height = 960) {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    platform::render::RendererOptions options;
#ifdef IDLEFARM_GENERATED_ASSETS
    options.atlasFile = IDLEFARM_GENERATED_ASSETS "/Resources/Sprite/Sprites.json";
#endif
    renderer_ = platform::render::Renderer::CreateOffscreen(width, height, options);
    // The atlas sizes sprites from the first frame on, as in the game.
    renderer_->DrawFrame();
  }
  // The atlas's sprite sizes leave with it: the other tests of the binary run without them.
  ~DrawnPixels() {
    renderer_.reset();
    platform::Image::SetSpriteSizeLookup({});
  }
  DrawnPixels(const DrawnPixels&) = delete;
  DrawnPixels& operator=(const DrawnPixels&) = delete;

  // Draws the current frame (twice, as a screenshot does) and cuts the node's box out of it.
  PixelBox Of(const platform::RectTransform* rect) {
    renderer_->DrawFrame();
    renderer_->DrawFrame();
    auto frame = renderer_->Capture();
    PixelBox box;
    if (!rect || !frame) return box;
    platform::Canvas::ForceUpdateCanvases();
    platform::RectTransform::UpdateChain(const_cast<platform::RectTransform*>(rect));
    platform::Vector3 corners[4];
    rect->GetWorldCorners(corners);
    const platform::Camera* cam = platform::RectTransformUtility::EventCameraOf(rect->gameObject());
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const auto& c : corners) {
      const platform::Vector2 p = platform::RectTransformUtility::WorldToScreenPoint(cam, c);
      x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
      y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    // Screen points count from the bottom; a pixel's edge is left out so a smoothed border
    // does not count.
    const int left = std::max(0, static_cast<int>(std::ceil(x0)) + 1);
    const int right = std::min(frame->width(), static_cast<int>(std::floor(x1)) - 1);
    const int top = std::max(0, frame->height() - static_cast<int>(std::floor(y1)) + 1);
    const int bottom =
        std::min(frame->height(), frame->height() - static_cast<int>(std::ceil(y0)) - 1);
    if (right <= left || bottom <= top) return box;
    box.pixels = std::make_unique<platform::Texture2D>(right - left, bottom - top);
    for (int y = top; y < bottom; ++y)
      for (int x = left; x < right; ++x)
        box.pixels->SetPixel(x - left, y - top, frame->GetPixel(x, y));
    return box;
  }

  // Draws the current frame and cuts the box [x0, x1) × [y0, y1) out of it, in pixels from the
  // screen's top-left corner.
  PixelBox Box(int x0, int y0, int x1, int y1) {
    renderer_->DrawFrame();
    renderer_->DrawFrame();
    auto frame = renderer_->Capture();
    PixelBox box;
    x0 = std::max(0, x0), y0 = std::max(0, y0);
    x1 = std::min(frame->width(), x1), y1 = std::min(frame->height(), y1);
    if (x1 <= x0 || y1 <= y0) return box;
    box.pixels = std::make_unique<platform::Texture2D>(x1 - x0, y1 - y0);
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) box.pixels->SetPixel(x - x0, y - y0, frame->GetPixel(x, y));
    return box;
  }

  platform::render::Renderer& renderer() {
    return *renderer_;
  }

 private:
  std::unique_ptr<platform::render::Renderer> renderer_;
};

}  // namespace testing_support
