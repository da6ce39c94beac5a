#include "app/ScreenshotCommand.h"

#include <algorithm>
#include <cstring>
#include <filesystem>

#include "platform/engine/Camera.h"
#include "platform/render/Renderer.h"

namespace app {

namespace {

// The region of a picture whose rows run from the top; the part outside the picture stays
// transparent, the rest is opaque (a capture is an RGB image).
std::unique_ptr<platform::Texture2D> CutRegion(const platform::Texture2D& frame, int x, int y,
                                               int width, int height) {
  auto out = std::make_unique<platform::Texture2D>(width, height);
  const int top = frame.height() - (y + height);  // the region's top row, from the top
  const int left = std::max(0, x), right = std::min(frame.width(), x + width);
  if (right <= left) return out;
  for (int row = 0; row < height; ++row) {
    const int from = top + row;
    if (from < 0 || from >= frame.height()) continue;
    uint8_t* dst = out->pixels().data() + (static_cast<size_t>(row) * width + (left - x)) * 4;
    const uint8_t* src =
        frame.pixels().data() + (static_cast<size_t>(from) * frame.width() + left) * 4;
    std::memcpy(dst, src, static_cast<size_t>(right - left) * 4);
    for (int i = 0; i < right - left; ++i) dst[i * 4 + 3] = 255;
  }
  return out;
}

}  // namespace

platform::ScreenCapture::Provider ScreenRegionReader(platform::render::Renderer& renderer) {
  return [&renderer](int x, int y, int width, int height) {
    // Twice, as for a screenshot: the steady picture, drawn from the pre-drawn copies.
    renderer.DrawFrame();
    renderer.DrawFrame();
    return CutRegion(*renderer.Capture(), x, y, width, height);
  };
}

Screenshots::Screenshots() {
  platform::ScreenCapture::SetProvider([this](int x, int y, int width, int height) {
    return ScreenRegionReader(Renderer())(x, y, width, height);
  });
}

Screenshots::~Screenshots() {
  platform::ScreenCapture::SetProvider({});
}

platform::render::Renderer& Screenshots::Renderer() {
  if (!renderer_)
    renderer_ = platform::render::Renderer::CreateOffscreen(platform::Screen::width(),
                                                            platform::Screen::height());
  return *renderer_;
}

bool Screenshots::Save(const std::string& path) {
  Renderer();
  std::error_code error;
  if (auto parent = std::filesystem::path(path).parent_path(); !parent.empty())
    std::filesystem::create_directories(parent, error);
  // Twice: a window shows, from its second frame on, the pictures the renderer has drawn
  // before from its pre-drawn copies; the screenshot is that steady picture.
  renderer_->DrawFrame();
  renderer_->DrawFrame();
  return renderer_->SaveScreenshot(path);
}

void AddScreenshotCommand(Driver& driver, Screenshots& screenshots) {
  driver.Add("screenshot", "screenshot FILE",
             [&screenshots](const Driver::Args& a, nlohmann::ordered_json& out) {
               if (a.empty()) throw DriverError("usage: screenshot FILE");
               try {
                 if (!screenshots.Save(a[0])) throw DriverError("screenshot: cannot write " + a[0]);
               } catch (const std::runtime_error& e) {
                 throw DriverError(std::string("screenshot: ") + e.what());
               }
               out["file"] = a[0];
               out["width"] = platform::Screen::width();
               out["height"] = platform::Screen::height();
             });
}

}  // namespace app
