// Reading back what the screen shows. The engine cannot see the pixels its front end draws, so
// the front end installs a provider (the window's renderer, the headless offscreen renderer);
// without one, a capture yields nothing.
//
//   platform::ScreenCapture::SetProvider([&](int x, int y, int w, int h) { ... });
//   std::unique_ptr<platform::Texture2D> card = platform::ScreenCapture::Read(x, y, w, h);
#pragma once

#include <functional>
#include <memory>

namespace platform {

class Texture2D;

class ScreenCapture {
 public:
  // The region of the current frame whose lower-left corner is screen pixel (x, y) (y counted
  // up from the bottom edge, as screen points are), `width` × `height` pixels, as a texture with
  // its top row first. The current frame: what has been set up so far in this frame, drawn
  // now. None when the region cannot be read.
  using Provider = std::function<std::unique_ptr<Texture2D>(int x, int y, int width, int height)>;

  // Replaces the provider; an empty one removes it.
  static void SetProvider(Provider provider);
  static bool HasProvider();

  // The region through the provider; none, with a logged warning, when there is no provider,
  // the region is empty or the provider fails (an exception from it is caught and logged).
  static std::unique_ptr<Texture2D> Read(int x, int y, int width, int height);
};

}  // namespace platform
