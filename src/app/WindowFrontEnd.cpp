#include "app/WindowFrontEnd.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <thread>

#include "app/ScreenshotCommand.h"
#include "platform/audio/Audio.h"
#include "platform/engine/Log.h"
#include "platform/render/RenderTypes.h"
#include "platform/render/Renderer.h"
#include "platform/render/SdlAudioOutput.h"
#include "platform/render/Window.h"

namespace app {

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kFrameTime = std::chrono::microseconds(16'667);  // 60 frames a second
constexpr double kLongestFrame = 0.1;  // a stalled frame does not run seconds of game at once

}  // namespace

bool RunInWindow(ClientRuntime& runtime, std::string& error) {
  // Without a display SDL would happily open an invisible offscreen window and run there.
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  if ((!x11 || !*x11) && (!wayland || !*wayland)) {
    error = "no display: neither DISPLAY nor WAYLAND_DISPLAY is set";
    return false;
  }
  std::unique_ptr<platform::render::Window> window;
  try {
    window = platform::render::Window::Create();
  } catch (const std::runtime_error& e) {
    error = e.what();
    return false;
  }
  window->SetTitle("来养牛 idlefarm");
  std::unique_ptr<platform::render::SdlAudioOutput> audio;
  try {
    audio = std::make_unique<platform::render::SdlAudioOutput>();
    platform::AudioSource::SetOutput(audio.get());
  } catch (const std::runtime_error& e) {
    platform::Debug::LogWarning(std::string("no sound: ") + e.what());
  }

  platform::Engine& engine = runtime.engine();
  window->onPause = [&engine](bool paused) { engine.SetPaused(paused); };
  platform::ScreenCapture::SetProvider(ScreenRegionReader(window->renderer()));
  auto last = Clock::now();
  while (window->PumpEvents() && !engine.quitRequested()) {
    const auto start = Clock::now();
    const double dt = std::min(std::chrono::duration<double>(start - last).count(), kLongestFrame);
    last = start;
    engine.Frame(static_cast<float>(dt));
    window->renderer().DrawFrame();
    window->Present();
    // The frame loop runs at the display's pace, not as fast as the CPU allows.
    std::this_thread::sleep_until(start + kFrameTime);
  }
  if (!engine.quitRequested()) engine.Quit();
  platform::ScreenCapture::SetProvider({});
  if (audio) platform::AudioSource::SetOutput(nullptr);
  return true;
}

}  // namespace app
