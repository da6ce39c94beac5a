// The SDL2 renderer: one call draws a frame of the engine — the farm through its cameras,
// then every UI canvas in draw order — into a window or an offscreen target, and the frame can
// be read back as a texture or saved as a PNG. SDL-free interface; the front end owns one.
//
//   auto r = platform::render::Renderer::CreateOffscreen(1080, 1920);   // headless, software
//   engine.Frame(dt);  r->DrawFrame();  r->SaveScreenshot("shot.png");
//   r->AttachTo(engine);  // or: draw at every frame's draw stage
//
// What is drawn (Renderer.cpp has the details):
//   UI   Image (atlas sprite by name, colour × tint × canvas-group alpha; Simple, Sliced with the
//        sprite's border, Filled horizontal / vertical / radial 90-180-360), RawImage (texture
//        resource by name, or a RawTextures handle), Text (WenQuanYi Micro Hei, emoji runs in
//        Noto Color Emoji, rich-text colours and sizes, wrapping, alignment), CanvasGroup alpha,
//        RectMask2D / Mask clipping (axis-aligned), UiHole, ParticleEffect rings. Rect transforms
//        are laid out in reference pixels and scaled to the target by the canvas.
//   Farm GroundRenderer quads and SpriteRenderer billboards (SceneRenderers.h), ParticleEffect
//        sparkles, through every enabled camera not under a canvas, far to near.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/engine/Math.h"
#include "platform/image/Texture2D.h"
#include "platform/render/RenderTypes.h"

namespace platform {
class Engine;
}

namespace platform::render {

struct RendererOptions {
  FontPaths fonts = FontPaths::Default();
  // The atlas index file; empty: the resource "Sprite/Sprites" of the running engine.
  std::string atlasFile;
  // The background where no scene camera clears the frame.
  Color clearColor{0.49f, 0.78f, 0.31f, 1};
};

struct RenderStats {
  int drawCalls = 0;    // SDL draw calls of the last frame
  int graphics = 0;     // UI graphics drawn
  int billboards = 0;   // scene sprites drawn
  int textUploads = 0;  // labels rasterised in the last frame (cache misses)
  size_t cachedTexts = 0;
  int spriteCopies = 0;      // atlas pictures drawn from their pre-drawn copies last frame
  size_t cachedSprites = 0;  // pre-drawn copies kept
  uint64_t framesDrawn = 0;  // frames drawn since the renderer was made
  int unchangedFrames = 0;   // DrawFrameIfChanged calls in a row that found nothing to draw
  bool uiChanged = false;    // the last DrawFrameIfChanged found the UI's part changed
  bool partial = false;      // the last frame drew only where its picture changed
};

class Renderer {
 public:
  // Draws offscreen with SDL's software renderer: SDL's offscreen video driver (chosen unless
  // SDL_VIDEODRIVER names another), or a plain surface when no video driver starts. Sets the
  // engine's Screen size to width × height. Throws RenderError (missing font, SDL failure).
  static std::unique_ptr<Renderer> CreateOffscreen(int width, int height,
                                                   RendererOptions options = {});
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  int width() const;
  int height() const;
  // Offscreen targets only: a new size (the Screen follows).
  void Resize(int width, int height);

  // Draws the current state of the running engine (Engine::Current()).
  void DrawFrame();
  // The same, only when the picture would differ from the one drawn last. Every frame is one
  // walk of the scene and the UI that records its draw calls and folds them into a
  // fingerprint; the frame is then drawn from the record. An unchanged fingerprint leaves the
  // last picture in place; otherwise only the boxes whose calls changed are drawn again (the
  // whole frame when most of it changed). True when it drew. (This suits a window, whose
  // target keeps its picture; screenshots draw with DrawFrame.)
  bool DrawFrameIfChanged();
  // The next DrawFrameIfChanged draws whatever the fingerprint says (the target lost its
  // picture).
  void Invalidate();
  // Draws at every frame of `engine` (its draw stage), until Detach or destruction.
  void AttachTo(Engine& engine);
  void Detach();

  // The last drawn frame, RGBA, top row first.
  std::unique_ptr<Texture2D> Capture() const;
  // Capture written as a PNG (through a temporary file); false, with a logged error, on failure.
  bool SaveScreenshot(const std::string& path) const;

  const RenderStats& stats() const;

  struct Impl;

 private:
  friend class Window;
  explicit Renderer(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace platform::render
