// The driver's `screenshot FILE`: the current frame drawn offscreen (SDL's software renderer
// at the engine's screen size, the picture the window shows) and written as a PNG.
#pragma once

#include <memory>
#include <string>

#include "app/Driver.h"

namespace platform::render {
class Renderer;
}

namespace app {

// The offscreen renderer, made on first use.
class Screenshots {
 public:
  Screenshots();
  ~Screenshots();
  // Draws the current state and writes it; false (with a logged error) on failure.
  bool Save(const std::string& path);

 private:
  std::unique_ptr<platform::render::Renderer> renderer_;
};

void AddScreenshotCommand(Driver& driver, Screenshots& screenshots);

}  // namespace app
