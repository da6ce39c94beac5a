// The renderer's SDL draw calls. While the renderer probes a frame they draw nothing: each folds
// what it would draw into a fingerprint of its own and notes the screen box it would touch.
// When a frame is drawn again over the last picture, only the boxes whose calls changed (where
// they were and where they are) are drawn: each call is drawn clipped to those of them it
// touches, and not at all when it touches none.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/render/RendererImpl.h"

namespace platform::render {
namespace {

constexpr uint64_t kSeed = 1469598103934665603ull;

SDL_Rect Bounds(float x0, float y0, float x1, float y1) {
  // A pixel more on every side: SDL rounds edges its own way.
  const int l = static_cast<int>(std::floor(x0)) - 1, t = static_cast<int>(std::floor(y0)) - 1;
  return {l, t, static_cast<int>(std::ceil(x1)) + 1 - l, static_cast<int>(std::ceil(y1)) + 1 - t};
}

SDL_Rect Bounds(const SDL_FRect& r) {
  return Bounds(r.x, r.y, r.x + r.w, r.y + r.h);
}

SDL_Rect Union(const SDL_Rect& a, const SDL_Rect& b) {
  if (a.w <= 0 || a.h <= 0) return b;
  if (b.w <= 0 || b.h <= 0) return a;
  SDL_Rect u;
  SDL_UnionRect(&a, &b, &u);
  return u;
}

}  // namespace

// FNV-1a over the bytes of each argument; floats by their bits, so any move counts.
void Renderer::Impl::Fold(const void* bytes, size_t size) {
  const auto* p = static_cast<const unsigned char*>(bytes);
  uint64_t h = probeHash;
  for (size_t i = 0; i < size; ++i) h = (h ^ p[i]) * 1099511628211ull;
  probeHash = h;
}

// A texture by a serial number of its own rather than its address: a texture made where a
// destroyed one lay is another picture.
void Renderer::Impl::FoldTexture(SDL_Texture* t) {
  uint64_t serial = 0;
  if (t) {
    serial = reinterpret_cast<uintptr_t>(SDL_GetTextureUserData(t));
    if (!serial) {
      serial = ++textureSerial;
      SDL_SetTextureUserData(t, reinterpret_cast<void*>(static_cast<uintptr_t>(serial)));
    }
    Uint8 mod[4] = {255, 255, 255, 255};
    SDL_GetTextureColorMod(t, &mod[0], &mod[1], &mod[2]);
    SDL_GetTextureAlphaMod(t, &mod[3]);
    SDL_BlendMode blend = SDL_BLENDMODE_NONE;
    SDL_GetTextureBlendMode(t, &blend);
    Fold(mod, sizeof mod);
    Fold(&blend, sizeof blend);
  }
  Fold(&serial, sizeof serial);
}

void Renderer::Impl::FoldDrawState() {
  Uint8 c[4] = {0, 0, 0, 0};
  SDL_GetRenderDrawColor(sdl, &c[0], &c[1], &c[2], &c[3]);
  SDL_BlendMode blend = SDL_BLENDMODE_NONE;
  SDL_GetRenderDrawBlendMode(sdl, &blend);
  Fold(c, sizeof c);
  Fold(&blend, sizeof blend);
}

template <class R>
void Renderer::Impl::FoldRect(const R* r) {
  const char none = 0, some = 1;
  if (!r) return Fold(&none, 1);
  Fold(&some, 1);
  Fold(r, sizeof *r);
}

// ---- one call ---------------------------------------------------------------------------------

// Probing: starts the call's own fingerprint (with the clip it is drawn under).
void Renderer::Impl::BeginProbe(char kind) {
  callStart = probeHash;
  probeHash = kSeed;
  Fold(&kind, 1);
  Fold(&clipOn, sizeof clipOn);
  if (clipOn) Fold(&clipNow, sizeof clipNow);
}

// Probing: ends the call, keeping its fingerprint and its box (within the clip).
void Renderer::Impl::EndProbe(SDL_Rect box) {
  const uint64_t h = probeHash;
  probeHash = callStart;
  Fold(&h, sizeof h);
  if (clipOn && !SDL_IntersectRect(&box, &clipNow, &box)) box = {0, 0, 0, 0};
  calls.push_back({h, box});
}

// Drawing: the call as it is, or, over the last picture, once for each changed box it touches.
template <class Draw>
void Renderer::Impl::Issue(const SDL_Rect& box, Draw draw) {
  if (!partial) return draw();
  for (const SDL_Rect& d : damage) {
    SDL_Rect r = d;
    if (clipOn && !SDL_IntersectRect(&r, &clipNow, &r)) continue;
    if (!SDL_HasIntersection(&r, &box)) continue;
    SDL_RenderSetClipRect(sdl, &r);
    draw();
  }
}

// ---- the calls --------------------------------------------------------------------------------

void Renderer::Impl::RenderCopy(SDL_Texture* t, const SDL_Rect* src, const SDL_Rect* dst) {
  const SDL_Rect box = dst ? *dst : SDL_Rect{0, 0, width, height};
  if (!probing) return Issue(box, [&] { SDL_RenderCopy(sdl, t, src, dst); });
  BeginProbe('c');
  FoldTexture(t);
  FoldRect(src);
  FoldRect(dst);
  EndProbe(box);
}

void Renderer::Impl::RenderCopyF(SDL_Texture* t, const SDL_Rect* src, const SDL_FRect* dst) {
  const SDL_Rect box = dst ? Bounds(*dst) : SDL_Rect{0, 0, width, height};
  if (!probing) return Issue(box, [&] { SDL_RenderCopyF(sdl, t, src, dst); });
  BeginProbe('f');
  FoldTexture(t);
  FoldRect(src);
  FoldRect(dst);
  EndProbe(box);
}

void Renderer::Impl::RenderCopyExF(SDL_Texture* t, const SDL_Rect* src, const SDL_FRect* dst,
                                   double angle, const SDL_FPoint* centre, SDL_RendererFlip flip) {
  SDL_Rect box{0, 0, width, height};
  if (dst) {
    box = Bounds(*dst);
    if (std::fmod(angle, 360.0) != 0) {  // the turned rectangle's corners
      const SDL_FPoint c = centre ? SDL_FPoint{dst->x + centre->x, dst->y + centre->y}
                                  : SDL_FPoint{dst->x + dst->w / 2, dst->y + dst->h / 2};
      const double a = angle * 3.14159265358979 / 180, cs = std::cos(a), sn = std::sin(a);
      float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
      for (SDL_FPoint p :
           {SDL_FPoint{dst->x, dst->y}, SDL_FPoint{dst->x + dst->w, dst->y},
            SDL_FPoint{dst->x, dst->y + dst->h}, SDL_FPoint{dst->x + dst->w, dst->y + dst->h}}) {
        const float x = static_cast<float>(c.x + (p.x - c.x) * cs - (p.y - c.y) * sn);
        const float y = static_cast<float>(c.y + (p.x - c.x) * sn + (p.y - c.y) * cs);
        x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
      }
      box = Bounds(x0, y0, x1, y1);
    }
  }
  if (!probing)
    return Issue(box, [&] { SDL_RenderCopyExF(sdl, t, src, dst, angle, centre, flip); });
  BeginProbe('x');
  FoldTexture(t);
  FoldRect(src);
  FoldRect(dst);
  FoldRect(centre);
  Fold(&angle, sizeof angle);
  Fold(&flip, sizeof flip);
  EndProbe(box);
}

void Renderer::Impl::RenderGeometry(SDL_Texture* t, const SDL_Vertex* v, int count, const int* idx,
                                    int n) {
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  for (int i = 0; i < count; ++i) {
    x0 = std::min(x0, v[i].position.x), y0 = std::min(y0, v[i].position.y);
    x1 = std::max(x1, v[i].position.x), y1 = std::max(y1, v[i].position.y);
  }
  const SDL_Rect box = count > 0 ? Bounds(x0, y0, x1, y1) : SDL_Rect{0, 0, 0, 0};
  if (!probing) return Issue(box, [&] { SDL_RenderGeometry(sdl, t, v, count, idx, n); });
  BeginProbe('g');
  FoldTexture(t);
  if (v && count > 0) Fold(v, sizeof *v * static_cast<size_t>(count));
  if (idx && n > 0) Fold(idx, sizeof *idx * static_cast<size_t>(n));
  EndProbe(box);
}

void Renderer::Impl::RenderFillRect(const SDL_Rect* r) {
  const SDL_Rect box = r ? *r : SDL_Rect{0, 0, width, height};
  if (!probing) return Issue(box, [&] { SDL_RenderFillRect(sdl, r); });
  BeginProbe('r');
  FoldDrawState();
  FoldRect(r);
  EndProbe(box);
}

void Renderer::Impl::RenderFillRects(const SDL_Rect* r, int count) {
  SDL_Rect box{0, 0, 0, 0};
  for (int i = 0; i < count; ++i) box = Union(box, r[i]);
  if (!probing) return Issue(box, [&] { SDL_RenderFillRects(sdl, r, count); });
  BeginProbe('R');
  FoldDrawState();
  if (r && count > 0) Fold(r, sizeof *r * static_cast<size_t>(count));
  EndProbe(box);
}

void Renderer::Impl::RenderClear() {
  const SDL_Rect box{0, 0, width, height};
  if (!probing) {
    if (!partial) {
      SDL_RenderClear(sdl);
      return;
    }
    // A clear ignores the clip: over the last picture it fills the changed boxes instead.
    SDL_BlendMode blend = SDL_BLENDMODE_NONE;
    SDL_GetRenderDrawBlendMode(sdl, &blend);
    SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_NONE);
    Issue(box, [&] { SDL_RenderFillRect(sdl, nullptr); });
    SDL_SetRenderDrawBlendMode(sdl, blend);
    return;
  }
  BeginProbe('C');
  FoldDrawState();
  EndProbe(box);
}

void Renderer::Impl::SetClipRect(const SDL_Rect* r) {
  clipOn = r != nullptr;
  if (r) clipNow = *r;
  if (!probing && !partial) SDL_RenderSetClipRect(sdl, r);
}

// ---- what changed -----------------------------------------------------------------------------

bool Renderer::Impl::FindDamage() {
  damage.clear();
  if (calls.size() != shownCalls.size()) return false;
  for (size_t i = 0; i < calls.size(); ++i)
    if (calls[i].hash != shownCalls[i].hash) {
      for (const SDL_Rect& r : {shownCalls[i].box, calls[i].box})
        if (r.w > 0 && r.h > 0) damage.push_back(r);
    }
  // Boxes that touch become one, until none touch; many boxes become their union.
  for (bool merged = true; merged;) {
    merged = false;
    for (size_t i = 0; i < damage.size() && !merged; ++i)
      for (size_t j = i + 1; j < damage.size() && !merged; ++j) {
        SDL_Rect a = damage[i];
        a.x -= 8, a.y -= 8, a.w += 16, a.h += 16;  // near enough to share a pass
        if (!SDL_HasIntersection(&a, &damage[j])) continue;
        damage[i] = Union(damage[i], damage[j]);
        damage.erase(damage.begin() + static_cast<std::ptrdiff_t>(j));
        merged = true;
      }
  }
  if (damage.size() > 12) {
    SDL_Rect all{0, 0, 0, 0};
    for (const SDL_Rect& r : damage) all = Union(all, r);
    damage = {all};
  }
  const SDL_Rect screen{0, 0, width, height};
  long area = 0;
  for (SDL_Rect& r : damage) {
    if (!SDL_IntersectRect(&r, &screen, &r)) r = {0, 0, 0, 0};
    area += static_cast<long>(r.w) * r.h;
  }
  std::erase_if(damage, [](const SDL_Rect& r) { return r.w <= 0 || r.h <= 0; });
  // Most of the screen changed: one plain pass costs less.
  return area * 10 < static_cast<long>(width) * height * 6;
}

}  // namespace platform::render
