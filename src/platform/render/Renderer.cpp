/*
 * Sets up an SDL software renderer and turns a frame into a record of draw calls, which is
 * fingerprinted, compared with the picture on show and replayed. Frame drives this: it follows the
 * output size, makes sure the atlas is uploaded, walks scene and UI, then keeps the old picture or
 * draws. The fill and sprite functions reduce quads and sprites to SDL calls, trying spriteCache
 * before the atlas texture. Textures belong to the SDL renderer, so code that replaces it must
 * forget them and reset atlas, which makes EnsureAtlas upload again. While pictureShown is false,
 * the next frame is drawn whole.
 */
#include "platform/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/image/Png.h"
#include "platform/render/PolygonSpans.h"
#include "platform/render/RendererImpl.h"
#include "platform/ui/Canvas.h"

namespace platform::render {

// ---- Quad -----------------------------------------------------------------------------------

bool Quad::AxisAligned() const {
  // Tolerance in pixels. The test pairs p[0] with p[1] and p[2] with p[3] as vertical sides, so a
  // quad turned by 90 degrees does not count as axis-aligned and takes the general route.
  constexpr float e = 0.01f;
  return std::fabs(p[0].x - p[1].x) < e && std::fabs(p[2].x - p[3].x) < e &&
         std::fabs(p[0].y - p[3].y) < e && std::fabs(p[1].y - p[2].y) < e;
}

// u runs from p[0] to p[3] and v from p[0] to p[1], so (0, 0) is p[0] and (1, 1) is p[3] + p[1] -
// p[0]. p[2] is not read, which is right only for a parallelogram.
SDL_FPoint Quad::At(float u, float v) const {
  // A parallelogram (rect transforms are affine): origin + across + up.
  return {p[0].x + (p[3].x - p[0].x) * u + (p[1].x - p[0].x) * v,
          p[0].y + (p[3].y - p[0].y) * u + (p[1].y - p[0].y) * v};
}

// The smallest upright box around the four corners; its width and height are not negative even
// when the quad is mirrored.
SDL_FRect Quad::Bounds() const {
  float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
  for (auto& q : p) {
    x0 = std::min(x0, q.x);
    x1 = std::max(x1, q.x);
    y0 = std::min(y0, q.y);
    y1 = std::max(y1, q.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

SDL_Color ToSdlColor(const Color& c) {
  // Clamped first, since a value outside 0 to 255 would not fit the byte. Adding 0.5 rounds to
  // nearest: 0.5 gives 127.5 + 0.5 = 128.
  auto b = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); };
  return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

// ---- set-up ---------------------------------------------------------------------------------

Renderer::Impl::~Impl() {
  spriteCache.Clear();  // its textures belong to the renderer
  // Textures go before the SDL renderer, and the renderer before the surface or window it draws
  // into. The video subsystem is left last, and only if this object started it.
  for (auto& [k, e] : texts) SDL_DestroyTexture(e.texture);
  for (auto& [k, e] : rawByHandle) SDL_DestroyTexture(e.texture);
  for (auto& [k, e] : rawByName) SDL_DestroyTexture(e.texture);
  if (atlasTexture) SDL_DestroyTexture(atlasTexture);
  if (target) SDL_DestroyTexture(target);
  fonts.reset();
  if (sdl) SDL_DestroyRenderer(sdl);
  if (surface) SDL_FreeSurface(surface);
  if (window && ownsWindow) SDL_DestroyWindow(window);
  if (videoInit) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Renderer::Impl::SetUpTarget(int w, int h) {
  // At least one pixel each way, so that nothing later has to deal with an empty target.
  width = std::max(1, w);
  height = std::max(1, h);
  Screen::SetSize(width, height);
}

Renderer::Renderer(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

Renderer::~Renderer() {
  // The draw stage holds a delegate bound to this object and would otherwise call it after its
  // end.
  Detach();
}

std::unique_ptr<Renderer> Renderer::CreateOffscreen(int width, int height,
                                                    RendererOptions options) {
  // Held by a unique_ptr from the start: if a later step throws, the destructor of Impl frees
  // whatever has been made so far.
  auto impl = std::make_unique<Impl>();
  impl->options = std::move(options);
  impl->fonts = std::make_unique<FontSet>(impl->options.fonts);
  const char* env = std::getenv("SDL_VIDEODRIVER");
  // The offscreen driver is only a default. A video subsystem already running or a driver named in
  // the environment takes precedence.
  if (!SDL_WasInit(SDL_INIT_VIDEO) && !(env && *env))
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  // A software renderer draws into the window's own framebuffer. Without this hint SDL backs
  // that framebuffer with an accelerated renderer (Mesa's, ~85 MB resident for nothing).
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
    impl->videoInit = true;
    impl->window = SDL_CreateWindow("idlefarm", 0, 0, width, height, SDL_WINDOW_HIDDEN);
    impl->ownsWindow = impl->window != nullptr;
    if (impl->window) impl->sdl = SDL_CreateRenderer(impl->window, -1, SDL_RENDERER_SOFTWARE);
  }
  // Reached when video did not start, and also when the window or its renderer could not be made.
  if (!impl->sdl) {
    // No video driver at all: the same software renderer on a plain surface.
    impl->surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!impl->surface) throw RenderError(std::string("SDL_CreateRGBSurface: ") + SDL_GetError());
    impl->sdl = SDL_CreateSoftwareRenderer(impl->surface);
    if (!impl->sdl) throw RenderError(std::string("SDL_CreateSoftwareRenderer: ") + SDL_GetError());
  }
  impl->SetUpTarget(width, height);
  return std::unique_ptr<Renderer>(new Renderer(std::move(impl)));
}

int Renderer::width() const {
  return impl_->width;
}
int Renderer::height() const {
  return impl_->height;
}

void Renderer::Resize(int width, int height) {
  auto& m = *impl_;
  if (m.window && !m.ownsWindow) return;  // a real window follows its own size
  // Clamped before the comparison, so asking for 0 × 0 on a 1 × 1 target counts as no change and
  // keeps the caches.
  width = std::max(1, width);
  height = std::max(1, height);
  if (width == m.width && height == m.height) return;
  // Label textures and cached sprite copies are destroyed while the renderer that made them still
  // exists.
  for (auto& [k, e] : m.texts) SDL_DestroyTexture(e.texture);
  m.texts.clear();
  m.spriteCache.Clear();
  if (m.window) {
    SDL_SetWindowSize(m.window, width, height);
    // The software renderer of a window draws into its surface; remake it for the new size.
    SDL_DestroyRenderer(m.sdl);
    // Only the pointers are dropped here, because SDL_DestroyRenderer has already freed the
    // textures that belonged to it. Destroying them again would free them twice.
    if (m.atlasTexture) m.atlasTexture = nullptr;
    for (auto& [k, e] : m.rawByHandle) e.texture = nullptr;
    for (auto& [k, e] : m.rawByName) e.texture = nullptr;
    m.rawByHandle.clear();
    m.rawByName.clear();
    m.sdl = SDL_CreateRenderer(m.window, -1, SDL_RENDERER_SOFTWARE);
  } else {
    // The renderer goes before its surface, since it still refers to it.
    SDL_DestroyRenderer(m.sdl);
    m.atlasTexture = nullptr;
    m.rawByHandle.clear();
    m.rawByName.clear();
    SDL_FreeSurface(m.surface);
    m.surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    m.sdl = SDL_CreateSoftwareRenderer(m.surface);
  }
  if (!m.sdl) throw RenderError(std::string("cannot resize the renderer: ") + SDL_GetError());
  // A null atlas makes EnsureAtlas upload the texture to the new renderer at the next frame, and
  // pictureShown = false has that frame drawn whole.
  m.atlas = nullptr;
  m.pictureShown = false;
  m.SetUpTarget(width, height);
}

void Renderer::AttachTo(Engine& engine) {
  // Leaves the previous engine first, so the renderer is in the draw stage of one engine at a time
  // and attaching twice does not draw twice. The engine is kept as a plain pointer: it must still
  // exist when Detach runs.
  Detach();
  impl_->attached = &engine;
  engine.drawStage().Add(Delegate<void()>::Bind<&Renderer::DrawFrame>(this));
}

void Renderer::Detach() {
  // Harmless to call repeatedly, as the second call finds no engine attached.
  if (!impl_ || !impl_->attached) return;
  // The delegate is built again from the same method and object as in AttachTo, which is how the
  // stage recognises the one to remove.
  impl_->attached->drawStage().Remove(Delegate<void()>::Bind<&Renderer::DrawFrame>(this));
  impl_->attached = nullptr;
}

const RenderStats& Renderer::stats() const {
  return impl_->stats;
}

void Renderer::DrawFrame() {
  // Draws in full even if nothing changed since the last frame.
  impl_->Frame(false);
}

bool Renderer::DrawFrameIfChanged() {
  // The result is false when the picture shown was still right and nothing was drawn.
  return impl_->Frame(true);
}

void Renderer::Invalidate() {
  // The next DrawFrameIfChanged can then neither skip its frame nor draw only the damaged parts.
  impl_->pictureShown = false;
}

std::unique_ptr<Texture2D> Renderer::Capture() const {
  auto& m = *impl_;
  auto tex = std::make_unique<Texture2D>(m.width, m.height);
  // The last argument is the row pitch in bytes: four bytes a pixel, with no padding between rows.
  if (SDL_RenderReadPixels(m.sdl, nullptr, SDL_PIXELFORMAT_RGBA32, tex->pixels().data(),
                           m.width * 4) != 0)
    throw RenderError(std::string("SDL_RenderReadPixels: ") + SDL_GetError());
  return tex;
}

bool Renderer::SaveScreenshot(const std::string& path) const {
  try {
    // Both a failed read-back and an exception from writing the file end in the handler below, so
    // callers get false instead of an exception.
    return WritePng(path, *Capture());
  } catch (const std::exception& e) {
    Debug::LogError(std::string("screenshot failed: ") + e.what());
    return false;
  }
}

// ---- frame ----------------------------------------------------------------------------------

void Renderer::Impl::FollowOutputSize() {
  int w = width, h = height;
  // Only a window that is not our own is asked for its size. For the others w and h keep the
  // current values and the block below is skipped.
  if (window && !ownsWindow) SDL_GetRendererOutputSize(sdl, &w, &h);
  if (w != width || h != height) {
    for (auto& [k, e] : texts) SDL_DestroyTexture(e.texture);
    texts.clear();
    width = std::max(1, w);
    height = std::max(1, h);
    pictureShown = false;  // a resized target holds no picture to draw over
    // A target is remade only if one was in use. It has the old size, and MakeTarget reads the new
    // width and height set above.
    if (target) MakeTarget();
  }
  // The canvases scale to the Screen: keep it the target's size, and lay out again at once
  // when it was not (the canvases placed themselves for another size this frame).
  if (Screen::width() != width || Screen::height() != height) {
    Screen::SetSize(width, height);
    Canvas::ForceUpdateCanvases();
  }
}

void Renderer::Impl::MakeTarget() {
  // The old texture is unbound before it is destroyed.
  SDL_SetRenderTarget(sdl, nullptr);
  if (target) SDL_DestroyTexture(target);
  target =
      SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
  // If the new texture cannot be bound it is given up, and target stays null as it does when it
  // could not be created.
  if (target && SDL_SetRenderTarget(sdl, target) != 0) {
    SDL_DestroyTexture(target);
    target = nullptr;
  }
  pictureShown = false;
}

bool Renderer::Impl::Frame(bool onlyWhenChanged) {
  ++frame;
  FollowOutputSize();
  EnsureAtlas();
  // One walk records the frame's calls and their fingerprint; the frame is drawn from the
  // record, when it differs from the picture shown.
  const uint64_t shown = probeHash, uiShown = uiHash;
  // Keeps the calls behind the current picture in shownCalls, for comparison with the new ones,
  // and reuses the older list's storage for this frame's record.
  std::swap(calls, shownCalls);
  calls.clear();
  vertices.clear();
  indices.clear();
  rects.clear();
  probeHash = 1469598103934665603ull;
  // The size is part of the fingerprint: the same calls at another size are another picture.
  Fold(&width, sizeof width);
  Fold(&height, sizeof height);
  Walk();
  // With no picture to compare with, the UI counts as changed whatever its fingerprint says.
  stats.uiChanged = !pictureShown || uiHash != uiShown;
  if (onlyWhenChanged && pictureShown && probeHash == shown) {
    ++stats.unchangedFrames;
    std::swap(calls, shownCalls);  // the picture is still that of the calls shown
    return false;
  }
  // Over the last picture, only where something changed.
  partial = onlyWhenChanged && pictureShown && FindDamage();
  // Set after FindDamage was consulted, since the line above still needs the old value.
  pictureShown = onlyWhenChanged;  // a plain DrawFrame leaves no fingerprint to compare with
  stats.unchangedFrames = 0;
  stats.partial = partial;
  ReplayCalls();
  // Collects the areas drawn over several partial frames. The limit is tested before adding, so 63
  // boxes and 5 new ones make 68, and the next partial frame then switches to the whole target.
  // While drawnWhole is set, no boxes are gathered.
  if (partial && !drawnWhole && drawnBoxes.size() < 64) {
    drawnBoxes.insert(drawnBoxes.end(), damage.begin(), damage.end());
  } else {
    drawnWhole = true;  // (and many boxes not yet shown count as the whole target)
    drawnBoxes.clear();
  }
  partial = false;
  // SDL queues draw commands until something needs the pixels; draw them now, so a frame is
  // done when DrawFrame returns (and the queue never grows across frames).
  SDL_RenderFlush(sdl);
  // On frame numbers divisible by 64. An unchanged frame has returned earlier, so if number 128 is
  // skipped, the caches wait at least until 192.
  if ((frame & 63) == 0) EvictCaches();
  stats.cachedTexts = texts.size();
  stats.cachedSprites = spriteCache.textures();
  ++stats.framesDrawn;
  return true;
}

void Renderer::Impl::Walk() {
  // The counters describe one walk, so they start at zero even if the frame turns out to be
  // unchanged and is not drawn.
  stats.drawCalls = stats.graphics = stats.billboards = stats.textUploads = stats.spriteCopies = 0;
  SetClipRect(nullptr);
  DrawScene();
  // The UI pass folds into a fingerprint of its own (the window paces itself by it), then
  // into the frame's.
  const uint64_t scene = probeHash;
  // Starts from a fixed value and not from the scene's hash, so a change in the scene does not by
  // itself alter uiHash.
  probeHash = 1469598103934665603ull;
  DrawUi();
  SetClipRect(nullptr);
  uiHash = probeHash;
  probeHash = scene;
  Fold(&uiHash, sizeof uiHash);
}

void Renderer::Impl::Clear(const Color& c) {
  SDL_Color s = ToSdlColor(c);
  // The colour's own alpha is ignored: the background is opaque.
  SDL_SetRenderDrawColor(sdl, s.r, s.g, s.b, 255);
  RenderClear();
  ++stats.drawCalls;
}

void Renderer::Impl::EvictCaches() {
  // Ages are counted in frames, including those that were not redrawn. Sprite copies and labels
  // may go unused for 120 frames, pictures by handle and web images for 600. Raw textures kept by
  // name are not touched here.
  spriteCache.Evict(frame, 120);
  for (auto it = texts.begin(); it != texts.end();) {
    if (frame - it->second.lastUsed > 120) {
      SDL_DestroyTexture(it->second.texture);
      // erase returns the next entry; advancing the erased iterator would be invalid.
      it = texts.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = rawByHandle.begin(); it != rawByHandle.end();) {
    if (frame - it->second.lastUsed > 600) {
      SDL_DestroyTexture(it->second.texture);
      it = rawByHandle.erase(it);
    } else {
      ++it;
    }
  }
  std::erase_if(webImages, [&](const auto& e) { return frame - e.second.lastUsed > 600; });
}

void Renderer::Impl::EnsureAtlas() {
  const Engine* engine = Engine::Current();
  // An atlas taken from the engine counts only while atlasRef still tests true. Once it does not,
  // the pointer in atlas must not be used, and the code below chooses again.
  if (atlas && (ownAtlas || atlasRef)) return;
  if (atlasTexture) SDL_DestroyTexture(atlasTexture);
  atlasTexture = nullptr;
  atlas = nullptr;
  // The cached copies were cut from the previous atlas.
  spriteCache.Clear();
  // A file named in the options wins over the engine's main atlas. It is loaded only once: when
  // Resize has reset atlas, ownAtlas is still there and just its texture is uploaded again.
  if (!options.atlasFile.empty()) {
    if (!ownAtlas) ownAtlas = SpriteAtlas::FromFile(options.atlasFile);
    atlas = ownAtlas.get();
  } else if (engine) {
    SpriteAtlas* a = SpriteAtlas::Main();
    atlas = a;
    atlasRef = a;
  }
  // Without an atlas the frame still goes on, with sprites as plain rectangles, and the next frame
  // tries again.
  if (!atlas) return;
  atlas->InstallSizeLookup();
  atlasTexture = Upload(atlas->texture());
}

SDL_Texture* Renderer::Impl::Upload(const Texture2D& t) {
  if (t.width() <= 0 || t.height() <= 0) return nullptr;
  // The surface borrows the pixels of t without copying them. SDL wants a non-const pointer, but
  // the surface is only read, by the conversion below, and freed before t can go away.
  SDL_Surface* s =
      SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(t.pixels().data()), t.width(),
                                         t.height(), 32, t.width() * 4, SDL_PIXELFORMAT_RGBA32);
  if (!s) return nullptr;
  // The software renderer blits fastest from its own pixel format.
  SDL_Surface* native = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(s);
  if (!native) return nullptr;
  SDL_Texture* tex = SDL_CreateTextureFromSurface(sdl, native);
  SDL_FreeSurface(native);
  if (tex) SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
  return tex;
}

const SpriteInfo* Renderer::Impl::Sprite(const std::string& name) {
  if (name.empty()) return nullptr;
  const SpriteInfo* s = atlas ? atlas->Find(name) : nullptr;
  // insert reports whether the name is new, so a missing sprite is logged once and not at every
  // frame. With no atlas at all there is no warning.
  if (!s && atlas && warnedSprites.insert(name).second)
    Debug::LogWarning("sprite \"" + name + "\" is not in the atlas; drawn as a plain rectangle");
  return s;
}

// ---- primitives -----------------------------------------------------------------------------

void Renderer::Impl::FillQuad(const Quad& q, const Color& c) {
  SDL_Color s = ToSdlColor(c);
  if (s.a == 0) return;
  if (q.AxisAligned()) {
    // Whole pixels, each edge rounded on its own: fills that share an edge (the parts around
    // the guide's hole) neither overlap nor leave a gap.
    const SDL_FRect f = q.Bounds();
    // The width comes from the rounded edges, not from rounding f.w: a box from 10.4 to 15.7
    // covers pixels 10 to 15, six columns, where its width of 5.3 would round to five.
    const int x0 = static_cast<int>(std::lround(f.x)), y0 = static_cast<int>(std::lround(f.y));
    const SDL_Rect r{x0, y0, static_cast<int>(std::lround(f.x + f.w)) - x0,
                     static_cast<int>(std::lround(f.y + f.h)) - y0};
    if (r.w <= 0 || r.h <= 0) return;
    // At full alpha both modes give the same pixels, and NONE saves the blending.
    SDL_SetRenderDrawBlendMode(sdl, s.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(sdl, s.r, s.g, s.b, s.a);
    RenderFillRect(&r);
    ++stats.drawCalls;
  } else {
    FillPolygon(q.p, 4, c);
  }
}

void Renderer::Impl::FillPolygon(const SDL_FPoint* pts, size_t count, const Color& c) {
  // spanScratch is shared with FillAroundCircle, so the spans have to be filled before either
  // function runs again.
  ConvexSpans(pts, count, width, height, spanScratch);
  FillSpans(c);
}

void Renderer::Impl::FillSpans(const Color& c, const std::vector<SDL_Rect>& spans) {
  SDL_Color s = ToSdlColor(c);
  // The spans must not overlap, or a translucent colour would be blended twice where they do.
  // ConvexSpans and FillAroundCircle both give each pixel at most once.
  if (s.a == 0 || spans.empty()) return;
  SDL_SetRenderDrawBlendMode(sdl, s.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(sdl, s.r, s.g, s.b, s.a);
  RenderFillRects(spans.data(), static_cast<int>(spans.size()));
  ++stats.drawCalls;
}

void Renderer::Impl::FillAroundCircle(const SDL_FRect& box, SDL_FPoint centre, float radius,
                                      const Color& c) {
  if (ToSdlColor(c).a == 0) return;
  // Fills the box except for a round hole. The box is first cut to the target, so the loop below
  // visits only visible rows.
  const int x0 = std::max(0, static_cast<int>(std::lround(box.x)));
  const int x1 = std::min(width, static_cast<int>(std::lround(box.x + box.w)));
  const int y0 = std::max(0, static_cast<int>(std::lround(box.y)));
  const int y1 = std::min(height, static_cast<int>(std::lround(box.y + box.h)));
  spanScratch.clear();
  // One or two runs a row; a run the row above had too (among the last two) grows instead.
  auto add = [&](int y, int from, int to) {
    if (to <= from) return;
    // Two runs have to be examined because a row beside the hole adds a left and a right one: the
    // left run of the next row finds its match second to last.
    for (size_t i = spanScratch.size() >= 2 ? spanScratch.size() - 2 : 0; i < spanScratch.size();
         ++i) {
      SDL_Rect& r = spanScratch[i];
      if (r.x == from && r.w == to - from && r.y + r.h == y) {
        ++r.h;
        return;
      }
    }
    spanScratch.push_back({from, y, to - from, 1});
  };
  for (int y = y0; y < y1; ++y) {
    const float dy = y + 0.5f - centre.y;
    // The row passes above or below the circle and is filled across. This also keeps the square
    // root below from getting a negative argument.
    if (std::fabs(dy) >= radius) {
      add(y, x0, x1);
      continue;
    }
    // Half the width of the hole at this row. With radius 5, dy 3 and the centre at x = 10 it is
    // 4, so the left run stops at 6 and the right one begins at 14. Clamping to the box leaves an
    // empty run where the hole reaches beyond a side, and add drops it.
    const float half = std::sqrt(radius * radius - dy * dy);
    add(y, x0, std::clamp(static_cast<int>(std::lround(centre.x - half)), x0, x1));
    add(y, std::clamp(static_cast<int>(std::lround(centre.x + half)), x0, x1), x1);
  }
  FillSpans(c);
}

bool Renderer::Impl::DrawAtlasCached(const SDL_Rect& src, const SDL_FRect& box, SDL_Color tint,
                                     bool flipX, bool flipY, double degrees, SDL_FPoint pivot) {
  if (!atlas) return false;
  // Draws from a ready-made copy of the sprite at its final size, tint and angle. False means
  // nothing was drawn, and the caller then draws from the atlas itself.
  const int x0 = static_cast<int>(std::lround(box.x)), y0 = static_cast<int>(std::lround(box.y));
  const int x1 = static_cast<int>(std::lround(box.x + box.w));
  const int y1 = static_cast<int>(std::lround(box.y + box.h));
  if (x1 <= x0 || y1 <= y0) return false;
  SpriteDrawKey key;
  key.src = src;
  key.w = x1 - x0, key.h = y1 - y0;
  // Alpha is left out of the key and applied when copying, so a sprite that fades keeps using one
  // copy.
  key.r = tint.r, key.g = tint.g, key.b = tint.b;
  key.flipX = flipX, key.flipY = flipY;
  // Whole degrees limit the number of copies: 44.6 and 45.3 share the one for 45.
  key.degrees = static_cast<int>(std::lround(degrees));
  // The pivot matters only to a turned sprite. Otherwise it stays at its default, so that boxes
  // differing just in pivot share a copy.
  if (key.degrees % 360 != 0)
    key.pivotX = static_cast<int>(std::lround(pivot.x)),
    key.pivotY = static_cast<int>(std::lround(pivot.y));
  const SpriteCache::Entry* e = spriteCache.Get(sdl, atlas->texture(), key, frame);
  if (!e) return false;
  SDL_SetTextureAlphaMod(e->texture, tint.a);
  // The copy need not have the box's size or corner, so the entry's own offset and extent place
  // it.
  const SDL_Rect dst{x0 + e->offsetX, y0 + e->offsetY, e->w, e->h};
  RenderCopy(e->texture, nullptr, &dst);
  ++stats.drawCalls;
  ++stats.spriteCopies;
  return true;
}

void Renderer::Impl::DrawSpritePart(const SpriteInfo* s, const Quad& q, float u0, float v0,
                                    float u1, float v1, const Color& c) {
  // u and v are fractions of the sprite, counted from its bottom left. An empty or reversed part
  // draws nothing.
  if (u1 <= u0 || v1 <= v0) return;
  if (!s || !atlasTexture || s->solid) {
    Color k = c;
    // A solid sprite has its colour multiplied by the tint, while alpha comes from the tint alone.
    // A missing sprite is filled with the tint as it is.
    if (s && s->solid)
      k = {c.r * s->solidColor.r, c.g * s->solidColor.g, c.b * s->solidColor.b, c.a};
    Quad part{{q.At(u0, v0), q.At(u0, v1), q.At(u1, v1), q.At(u1, v0)}};
    FillQuad(part, k);
    return;
  }
  SDL_Color k = ToSdlColor(c);
  if (k.a == 0) return;
  const Rect& r = s->rect;
  // Atlas rows run top-down; v runs bottom-up.
  const float sx0 = r.x + r.width * u0, sx1 = r.x + r.width * u1;
  // For a sprite at y = 100 with height 40, the part from v = 0.75 to 1 takes atlas rows 100 to
  // 110, its top quarter.
  const float sy0 = r.y + r.height * (1 - v1), sy1 = r.y + r.height * (1 - v0);
  if (q.AxisAligned()) {
    SDL_FPoint a = q.At(u0, v0), b = q.At(u1, v1);
    // Screen y grows downwards, so in an unmirrored quad b, the top right, has the larger x and
    // the smaller y.
    const bool flipX = b.x<a.x, flipY = b.y> a.y;  // mirrored by a negative scale
    SDL_FRect dst{std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x),
                  std::fabs(b.y - a.y)};
    if (dst.w < 0.01f || dst.h < 0.01f) return;
    // Source rectangles are whole atlas pixels. The minimum of 1 keeps a very thin part from
    // ending up with an empty source.
    SDL_Rect src{static_cast<int>(std::lround(sx0)), static_cast<int>(std::lround(sy0)),
                 std::max(1, static_cast<int>(std::lround(sx1 - sx0))),
                 std::max(1, static_cast<int>(std::lround(sy1 - sy0)))};
    if (DrawAtlasCached(src, dst, k, flipX, flipY, 0, {0, 0})) return;
    // The atlas texture is shared by many draws, so its tint has to be set anew before each copy.
    SDL_SetTextureColorMod(atlasTexture, k.r, k.g, k.b);
    SDL_SetTextureAlphaMod(atlasTexture, k.a);
    if (flipX || flipY)
      RenderCopyExF(atlasTexture, &src, &dst, 0, nullptr,
                    static_cast<SDL_RendererFlip>((flipX ? SDL_FLIP_HORIZONTAL : 0) |
                                                  (flipY ? SDL_FLIP_VERTICAL : 0)));
    else
      RenderCopyF(atlasTexture, &src, &dst);
    ++stats.drawCalls;
    return;
  }
  int tw = 1, th = 1;
  // SDL_RenderGeometry takes texture coordinates from 0 to 1, hence the division by the atlas
  // size.
  SDL_QueryTexture(atlasTexture, nullptr, nullptr, &tw, &th);
  auto uv = [&](float u, float v) {
    return SDL_FPoint{(r.x + r.width * u) / tw, (r.y + r.height * (1 - v)) / th};
  };
  SDL_Vertex v[4] = {{q.At(u0, v0), k, uv(u0, v0)},
                     {q.At(u0, v1), k, uv(u0, v1)},
                     {q.At(u1, v1), k, uv(u1, v1)},
                     {q.At(u1, v0), k, uv(u1, v0)}};
  // Two triangles that share the diagonal from corner 0 to corner 2.
  const int idx[6] = {0, 1, 2, 0, 2, 3};
  SDL_SetTextureColorMod(atlasTexture, 255, 255, 255);
  SDL_SetTextureAlphaMod(atlasTexture, 255);
  RenderGeometry(atlasTexture, v, 4, idx, 6);
  ++stats.drawCalls;
}

void Renderer::Impl::DrawFan(const SpriteInfo* s, const Quad& q, const std::vector<SDL_FPoint>& uv,
                             const Color& c) {
  // The points are fractions of the sprite, as in DrawSpritePart, and place both the corner on the
  // quad and the texel it shows. Fewer than three enclose no area.
  if (uv.size() < 3) return;
  SDL_Color k = ToSdlColor(c);
  if (k.a == 0) return;
  const bool textured = s && atlasTexture && !s->solid;
  if (s && s->solid)
    k = ToSdlColor({c.r * s->solidColor.r, c.g * s->solidColor.g, c.b * s->solidColor.b, c.a});
  int tw = 1, th = 1;
  if (textured) SDL_QueryTexture(atlasTexture, nullptr, nullptr, &tw, &th);
  std::vector<SDL_Vertex> v;
  v.reserve(uv.size());
  for (auto& p : uv) {
    // Stays at zero for a plain fill, which is drawn without a texture.
    SDL_FPoint t{0, 0};
    if (textured)
      t = {(s->rect.x + s->rect.width * p.x) / tw, (s->rect.y + s->rect.height * (1 - p.y)) / th};
    v.push_back({q.At(p.x, p.y), k, t});
  }
  std::vector<int> idx;
  // Triangles fan out from the first point: five points give (0,1,2), (0,2,3) and (0,3,4). The
  // points must therefore run in order round an outline whose every corner can be reached in a
  // straight line from the first.
  for (size_t i = 1; i + 1 < v.size(); ++i) {
    idx.push_back(0);
    idx.push_back(static_cast<int>(i));
    idx.push_back(static_cast<int>(i + 1));
  }
  if (textured) {
    SDL_SetTextureColorMod(atlasTexture, 255, 255, 255);
    SDL_SetTextureAlphaMod(atlasTexture, 255);
  }
  RenderGeometry(textured ? atlasTexture : nullptr, v.data(), static_cast<int>(v.size()),
                 idx.data(), static_cast<int>(idx.size()));
  ++stats.drawCalls;
}

void Renderer::Impl::DrawSpriteBox(const SpriteInfo* s, const SDL_FRect& box, const Color& c,
                                   double degrees, SDL_FPoint pivot, bool flipX) {
  // Anything under half a pixel wide or high is skipped.
  if (box.w < 0.5f || box.h < 0.5f) return;
  SDL_Color k = ToSdlColor(c);
  if (k.a == 0) return;
  if (!s || !atlasTexture || s->solid) {
    // The corners in the order Quad::At relies on: bottom left, top left, top right, bottom right.
    Quad q{{{box.x, box.y + box.h},
            {box.x, box.y},
            {box.x + box.w, box.y},
            {box.x + box.w, box.y + box.h}}};
    DrawSpritePart(s, q, 0, 0, 1, 1, c);
    return;
  }
  SDL_Rect src{static_cast<int>(s->rect.x), static_cast<int>(s->rect.y),
               static_cast<int>(s->rect.width), static_cast<int>(s->rect.height)};
  if (DrawAtlasCached(src, box, k, flipX, false, degrees, pivot)) return;
  SDL_SetTextureColorMod(atlasTexture, k.r, k.g, k.b);
  SDL_SetTextureAlphaMod(atlasTexture, k.a);
  // SDL measures the pivot from the box's top left corner and turns clockwise, in degrees.
  RenderCopyExF(atlasTexture, &src, &box, degrees, &pivot,
                flipX ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
  ++stats.drawCalls;
}

}  // namespace platform::render
