// The desktop window: a portrait, resizable window that keeps the phone's 9:16 shape, with
// the renderer drawing into it. Mouse presses, drags and releases become the engine's touches
// (platform Input, y up from the bottom-left of the drawn frame); Esc (and the Android back
// key) is the back key; closing the window is a quit request the caller handles. SDL-free.
//
//   auto w = platform::render::Window::Create();
//   while (w->PumpEvents()) { engine.Frame(dt); w->renderer().DrawFrame(); w->Present(); }
//   engine.Quit();
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/engine/Math.h"
#include "platform/render/Renderer.h"

namespace platform::render {

struct WindowOptions {
  std::string title = "idlefarm";
  int width = 540;  // window points; the height follows the 9:16 shape when 0
  int height = 960;
  bool hidden = false;
  // The software renderer (the same pixels as the offscreen screenshots); false takes the
  // accelerated one where the machine has one, the software one otherwise.
  bool software = true;
  bool vsync = true;
  RendererOptions renderer;
};

class Window {
 public:
  // Throws RenderError when SDL cannot open a window (no display, no video driver).
  static std::unique_ptr<Window> Create(WindowOptions options = {});
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  Renderer& renderer() { return *renderer_; }
  // Handles every pending event; false once the window has been asked to close.
  bool PumpEvents();
  bool quitRequested() const { return quit_; }
  // Shows the frame the renderer drew last (again, when nothing was drawn since); only the
  // parts drawn since the last call where the renderer can tell.
  void Present();
  // Whether the window was uncovered or resized since the last call: its picture must be shown
  // again.
  bool TakeExposed();
  // The renderer SDL made ("software", "opengl", …) and whether it is accelerated.
  std::string rendererName() const;
  bool accelerated() const;
  void SetTitle(const std::string& title);
  // Called with true when the window is minimised and false when it is restored (the caller
  // pauses the engine).
  std::function<void(bool)> onPause;

  // A window point (points from the top-left) as a screen point of the engine (pixels of the
  // drawn frame from the bottom-left).
  Vector2 ToScreen(int x, int y) const;
  // The window's size in points.
  void GetSize(int& w, int& h) const;

  static constexpr float kAspect = 9.f / 16.f;  // width / height

 private:
  Window() = default;
  void KeepAspect(int w, int h);

  void* window_ = nullptr;  // SDL_Window
  std::unique_ptr<Renderer> renderer_;
  bool quit_ = false;
  bool exposed_ = false;
  bool videoInit_ = false;
  bool drawsIntoSurface_ = false;  // SDL's software renderer on the window's own surface
  int lastW_ = 0, lastH_ = 0;
};

}  // namespace platform::render
