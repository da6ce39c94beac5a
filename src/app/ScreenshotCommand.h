// The driver's `screenshot FILE`: the current frame drawn offscreen (SDL's software renderer
// at the engine's screen size, the picture the window shows) and written as a PNG. Also the
// game's screen capture for both front ends: a region of the current frame cut out of a
// renderer's picture.
#pragma once

#include <memory>
#include <string>

#include "app/Driver.h"
#include "platform/engine/ScreenCapture.h"

namespace platform::render {
class Renderer;
}

namespace app {

// The game's screen capture from `renderer`: draws the current state and cuts the region
// (lower-left corner and size in screen pixels, y up) out of the picture.
platform::ScreenCapture::Provider ScreenRegionReader(platform::render::Renderer& renderer);

// The offscreen renderer, made on first use. While it lives it is the game's screen capture.
class Screenshots {
 public:
  Screenshots();
  ~Screenshots();
  // Draws the current state and writes it; false (with a logged error) on failure.
  bool Save(const std::string& path);
  // The offscreen renderer, made on first use.
  platform::render::Renderer& renderer() { return Renderer(); }

 private:
  platform::render::Renderer& Renderer();
  std::unique_ptr<platform::render::Renderer> renderer_;
};

void AddScreenshotCommand(Driver& driver, Screenshots& screenshots);

}  // namespace app
