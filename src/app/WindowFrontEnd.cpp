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
// 60 frames a second while the UI moves (a popup opening, a tween, a drag), 30 while only the
// farm moves (animals walking) or nothing does: an idle game sips.
constexpr auto kMovingFrameTime = std::chrono::microseconds(16'667);
constexpr auto kStillFrameTime = std::chrono::microseconds(33'333);
constexpr double kLongestFrame = 0.1;  // a stalled frame does not run seconds of game at once

}  // namespace

bool RunInWindow(ClientRuntime& runtime, std::string& error, WindowRun run) {
  // Without a display SDL would happily open an invisible offscreen window and run there.
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  if ((!x11 || !*x11) && (!wayland || !*wayland)) {
    error = "no display: neither DISPLAY nor WAYLAND_DISPLAY is set";
    return false;
  }
  std::unique_ptr<platform::render::Window> window;
  try {
    platform::render::WindowOptions options;
    options.software = false;  // accelerated where the machine has it
    window = platform::render::Window::Create(options);
  } catch (const std::runtime_error& e) {
    error = e.what();
    return false;
  }
  window->SetTitle("来养牛 idlefarm");
  platform::Debug::Log("window renderer: " + window->rendererName() +
                       (window->accelerated() ? " (accelerated)" : " (software)"));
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
  const auto end = last + std::chrono::duration_cast<Clock::duration>(
                              std::chrono::duration<double>(run.seconds > 0 ? run.seconds : 1e9));
  long frames = 0, presented = 0;
  while (window->PumpEvents() && !engine.quitRequested()) {
    const auto start = Clock::now();
    if (start >= end) break;
    const double dt = std::min(std::chrono::duration<double>(start - last).count(), kLongestFrame);
    last = start;
    engine.Frame(static_cast<float>(dt));
    // A frame that looks as the last one presents nothing: the window keeps its picture.
    if (window->TakeExposed() || run.redrawEveryFrame) window->renderer().Invalidate();
    const bool drawn = window->renderer().DrawFrameIfChanged();
    if (drawn) window->Present();
    ++frames;
    presented += drawn;
    // The frame loop runs at the display's pace, not as fast as the CPU allows.
    const bool uiMoves = drawn && window->renderer().stats().uiChanged;
    std::this_thread::sleep_until(
        start + (uiMoves || run.redrawEveryFrame ? kMovingFrameTime : kStillFrameTime));
  }
  platform::Debug::Log("window: " + std::to_string(frames) + " frames, " +
                       std::to_string(presented) + " of them drawn");
  if (!engine.quitRequested() && run.seconds <= 0) engine.Quit();
  platform::ScreenCapture::SetProvider({});
  if (audio) platform::AudioSource::SetOutput(nullptr);
  return true;
}

}  // namespace app
