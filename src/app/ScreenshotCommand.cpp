#include "app/ScreenshotCommand.h"

#include <filesystem>

#include "platform/engine/Camera.h"
#include "platform/render/Renderer.h"

namespace app {

Screenshots::Screenshots() = default;
Screenshots::~Screenshots() = default;

bool Screenshots::Save(const std::string& path) {
  if (!renderer_)
    renderer_ = platform::render::Renderer::CreateOffscreen(platform::Screen::width(),
                                                            platform::Screen::height());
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
