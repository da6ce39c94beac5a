/*
 * Opens the SDL window, picks a renderer for it, and carries events in and frames out. Create
 * builds everything in order, falling back from the accelerated renderer to the software one.
 * PumpEvents turns SDL events into queued input and into flags the caller reads later, while
 * Present shows what was drawn since the last call. Sizes come in two units, window points and
 * frame pixels, and ToScreen converts between them.
 */
#include "platform/render/Window.h"

#include <SDL.h>

#include <cmath>
#include <string_view>
#include <utility>

#include "platform/engine/Input.h"
#include "platform/render/RendererImpl.h"

namespace platform::render {
namespace {
SDL_Window* W(void* p) {
  return static_cast<SDL_Window*>(p);
}

// An OpenGL renderer whose driver draws on the CPU (Mesa's llvmpipe or softpipe, as on a machine
// without a GPU or a virtual display): it costs more than SDL's own software renderer.
bool RasterisesOnTheCpu(SDL_Renderer* sdl) {
  // Zeroed first, so a failed query leaves the name null and the answer is false.
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(sdl, &info);
  if (!info.name || std::string_view(info.name).find("opengl") == std::string_view::npos)
    return false;
  using GetString = const unsigned char* (*)(unsigned int);
  // The function is looked up at run time, which needs no link to OpenGL but does need a current
  // context; creating SDL's OpenGL renderer has just made one.
  auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const unsigned char* name = get ? get(0x1F01) : nullptr;  // GL_RENDERER
  if (!name) return false;
  const std::string_view gl(reinterpret_cast<const char*>(name));
  for (const char* cpu : {"llvmpipe", "softpipe", "Software Rasterizer", "SwiftShader"})
    if (gl.find(cpu) != std::string_view::npos) return true;
  return false;
}
}  // namespace

// The Window object exists before any SDL call, so when a later step throws, its destructor undoes
// the steps already recorded in videoInit_ and window_.
std::unique_ptr<Window> Window::Create(WindowOptions o) {
  std::unique_ptr<Window> win(new Window());
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
    throw RenderError(std::string("SDL video: ") + SDL_GetError());
  win->videoInit_ = true;
  int w = std::max(90, o.width);
  // Width 540 with no height gives 540 / 0.5625 = 960.
  int h = o.height > 0 ? o.height : static_cast<int>(std::lround(w / kAspect));
  Uint32 flags =
      SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | (o.hidden ? SDL_WINDOW_HIDDEN : 0);
  SDL_Window* sw = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                    w, h, flags);
  if (!sw) throw RenderError(std::string("SDL_CreateWindow: ") + SDL_GetError());
  win->window_ = sw;
  SDL_SetWindowMinimumSize(sw, 180, 320);
  // The starting size is remembered so that a first size event reporting the same numbers changes
  // nothing in KeepAspect.
  win->lastW_ = w;
  win->lastH_ = h;

  auto impl = std::make_unique<Renderer::Impl>();
  impl->options = std::move(o.renderer);
  impl->fonts = std::make_unique<FontSet>(impl->options.fonts);
  impl->window = sw;
  // The window stays with this class, whose destructor destroys it after the renderer.
  impl->ownsWindow = false;
  if (!o.software) {
    impl->sdl = SDL_CreateRenderer(
        sw, -1, SDL_RENDERER_ACCELERATED | (o.vsync ? SDL_RENDERER_PRESENTVSYNC : 0));
    if (impl->sdl && RasterisesOnTheCpu(impl->sdl)) {
      // An SDL window can have one renderer at a time, so this one must go before the software
      // renderer is made. Clearing the pointer is what leads into the fallback below.
      SDL_DestroyRenderer(impl->sdl);
      impl->sdl = nullptr;
    }
  }
  if (!impl->sdl) {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");  // see CreateOffscreen
    impl->sdl = SDL_CreateRenderer(sw, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!impl->sdl) throw RenderError(std::string("SDL_CreateRenderer: ") + SDL_GetError());
  // The output is in pixels, which differ from points on a high-DPI display: a 540x960 window may
  // give 1080x1920. The window's size stands in if the query fails.
  int ow = w, oh = h;
  SDL_GetRendererOutputSize(impl->sdl, &ow, &oh);
  impl->SetUpTarget(ow, oh);
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(impl->sdl, &info);
  if ((info.flags & SDL_RENDERER_ACCELERATED) && SDL_RenderTargetSupported(impl->sdl))
    impl->MakeTarget();
  // Decided after MakeTarget, since partial updates of the window surface apply just when no
  // target texture sits in between.
  win->drawsIntoSurface_ = !impl->target && info.name && std::string_view(info.name) == "software";
  win->renderer_.reset(new Renderer(std::move(impl)));
  return win;
}

Window::~Window() {
  renderer_.reset();  // its SDL renderer before the window
  if (window_) SDL_DestroyWindow(W(window_));
  if (videoInit_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::GetSize(int& w, int& h) const {
  SDL_GetWindowSize(W(window_), &w, &h);
}

// Scales points to frame pixels and flips y. With a 540x960 window and a 1080x1920 frame, the
// point (270, 240) becomes (540, 1920 - 480) = (540, 1440). The max guards against dividing by
// zero for an empty window.
Vector2 Window::ToScreen(int x, int y) const {
  int ww = 1, wh = 1;
  SDL_GetWindowSize(W(window_), &ww, &wh);
  const float sx = static_cast<float>(renderer_->width()) / std::max(1, ww);
  const float sy = static_cast<float>(renderer_->height()) / std::max(1, wh);
  return {x * sx, renderer_->height() - y * sy};
}

// Corrects a resize to 9:16. Going from 540x960 to 640x960 moves the width alone, so the height
// becomes 640 / 0.5625, rounded to 1138.
void Window::KeepAspect(int w, int h) {
  if (w == lastW_ && h == lastH_) return;
  // Follow the side the user dragged; the other keeps the portrait shape.
  const bool widthMoved = std::abs(w - lastW_) * 16 >= std::abs(h - lastH_) * 9;
  int nw = w, nh = h;
  if (widthMoved)
    nh = static_cast<int>(std::lround(w / kAspect));
  else
    nw = static_cast<int>(std::lround(h * kAspect));
  // Stored before the resize request, so the size event that request causes matches and returns
  // early instead of starting another correction.
  lastW_ = nw;
  lastH_ = nh;
  if (nw != w || nh != h) SDL_SetWindowSize(W(window_), nw, nh);
}

bool Window::PumpEvents() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        quit_ = true;
        break;
      case SDL_WINDOWEVENT:
        // Events of other SDL windows in the process are ignored.
        if (e.window.windowID != SDL_GetWindowID(W(window_))) break;
        if (e.window.event == SDL_WINDOWEVENT_CLOSE) quit_ = true;
        if (e.window.event == SDL_WINDOWEVENT_EXPOSED ||
            e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
          exposed_ = true;
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
          KeepAspect(e.window.data1, e.window.data2);
        if (e.window.event == SDL_WINDOWEVENT_MINIMIZED && onPause) onPause(true);
        if (e.window.event == SDL_WINDOWEVENT_RESTORED && onPause) onPause(false);
        break;
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.button == SDL_BUTTON_LEFT)
          Input::QueuePointerDown(ToScreen(e.button.x, e.button.y));
        break;
      case SDL_MOUSEMOTION:
        // Motion counts just while the left button is held, so hovering is not a touch.
        if (e.motion.state & SDL_BUTTON_LMASK)
          Input::QueuePointerMove(ToScreen(e.motion.x, e.motion.y));
        break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.button == SDL_BUTTON_LEFT)
          Input::QueuePointerUp(ToScreen(e.button.x, e.button.y));
        break;
      case SDL_MOUSEWHEEL: {
        // The wheel event's position is not read; the pointer's current one is asked for instead.
        int x = 0, y = 0;
        SDL_GetMouseState(&x, &y);
        // The fractional amount keeps smooth scrolling; whole steps serve when it is zero.
        const float turns =
            e.wheel.preciseY != 0 ? e.wheel.preciseY : static_cast<float>(e.wheel.y);
        // A flipped wheel reports the opposite sign, which is undone here so that both settings
        // queue the same direction.
        Input::QueueScroll(ToScreen(x, y),
                           e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -turns : turns);
        break;
      }
      case SDL_KEYDOWN:
        // A held key is queued once, not at each repeat.
        if (e.key.repeat) break;
        if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK)
          Input::QueueKeyDown(KeyCode::Escape);
        else if (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER)
          Input::QueueKeyDown(KeyCode::Return);
        else if (e.key.keysym.sym == SDLK_SPACE)
          Input::QueueKeyDown(KeyCode::Space);
        break;
      default:
        break;
    }
  }
  // Nothing here resets quit_, so once closing is asked for, later calls return false too.
  return !quit_;
}

void Window::Present() {
  auto& m = *renderer_->impl_;
  if (m.target) {
    // The frame lives in a texture because the back buffer's contents are not kept after a
    // present. Copying the whole texture lets the same picture be shown again without redrawing.
    SDL_SetRenderTarget(m.sdl, nullptr);
    SDL_RenderCopy(m.sdl, m.target, nullptr, nullptr);
    SDL_RenderPresent(m.sdl);
    // Binds the texture again so the next frame's drawing lands in it and not in the window.
    SDL_SetRenderTarget(m.sdl, m.target);
  } else if (drawsIntoSurface_ && !m.drawnWhole && !m.drawnBoxes.empty()) {
    // The software renderer draws into the window's surface: send the display only the boxes
    // drawn since the last present.
    SDL_UpdateWindowSurfaceRects(W(window_), m.drawnBoxes.data(),
                                 static_cast<int>(m.drawnBoxes.size()));
  } else {
    // Covers whole redraws, renderers without a target texture, and a repeat present with no
    // boxes.
    SDL_RenderPresent(m.sdl);
  }
  // Cleared after every branch, so the next call counts from this frame.
  m.drawnWhole = false;
  m.drawnBoxes.clear();
}

// Reading clears the flag, so one exposure is reported to one caller.
bool Window::TakeExposed() {
  return std::exchange(exposed_, false);
}

std::string Window::rendererName() const {
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer_->impl_->sdl, &info);
  return info.name ? info.name : "";
}

bool Window::accelerated() const {
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer_->impl_->sdl, &info);
  return (info.flags & SDL_RENDERER_ACCELERATED) != 0;
}

void Window::SetTitle(const std::string& title) {
  SDL_SetWindowTitle(W(window_), title.c_str());
}

}  // namespace platform::render
