// The renderer's SDL draw calls. The walk over the scene and the UI draws nothing: each call is
// recorded with the state it is drawn under (its texture's modulation, the draw colour and blend
// mode, the clip), folded into a fingerprint of its own and noted with the screen box it
// touches. The frame is then drawn by replaying the record: whole, or, over the last picture,
// only in the boxes whose calls changed (where they were and where they are), each call
// clipped to those of them it touches and skipped when it touches none.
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

uint64_t Mix(uint64_t h, uint64_t word) {
  h = (h ^ word) * 0x9E3779B97F4A7C15ull;
  return h ^ (h >> 29);
}

}  // namespace

// Eight bytes at a time (the spans of a ground piece are long); floats by their bits, so any
// move counts.
void Renderer::Impl::Fold(const void* bytes, size_t size) {
  const auto* p = static_cast<const unsigned char*>(bytes);
  uint64_t h = probeHash;
  for (; size >= 8; p += 8, size -= 8) {
    uint64_t w;
    std::memcpy(&w, p, 8);
    h = Mix(h, w);
  }
  if (size > 0) {
    uint64_t w = 0;
    std::memcpy(&w, p, size);
    h = Mix(h, w ^ (static_cast<uint64_t>(size) << 56));
  }
  probeHash = h;
}

// A texture by a serial number of its own rather than its address: a texture made where a
// destroyed one lay is another picture. Its modulation is kept for the replay.
void Renderer::Impl::FoldTexture(Call& c, SDL_Texture* t) {
  uint64_t serial = 0;
  c.texture = t;
  if (t) {
    serial = reinterpret_cast<uintptr_t>(SDL_GetTextureUserData(t));
    if (!serial) {
      serial = ++textureSerial;
      SDL_SetTextureUserData(t, reinterpret_cast<void*>(static_cast<uintptr_t>(serial)));
    }
    SDL_GetTextureColorMod(t, &c.mod[0], &c.mod[1], &c.mod[2]);
    SDL_GetTextureAlphaMod(t, &c.mod[3]);
    SDL_BlendMode blend = SDL_BLENDMODE_NONE;
    SDL_GetTextureBlendMode(t, &blend);
    Fold(c.mod, sizeof c.mod);
    Fold(&blend, sizeof blend);
  }
  Fold(&serial, sizeof serial);
}

void Renderer::Impl::FoldDrawState(Call& c) {
  SDL_GetRenderDrawColor(sdl, &c.color[0], &c.color[1], &c.color[2], &c.color[3]);
  SDL_GetRenderDrawBlendMode(sdl, &c.blend);
  Fold(c.color, sizeof c.color);
  Fold(&c.blend, sizeof c.blend);
}

template <class R>
bool Renderer::Impl::FoldRect(const R* r, R& kept) {
  const char none = 0, some = 1;
  if (!r) {
    Fold(&none, 1);
    return false;
  }
  Fold(&some, 1);
  Fold(r, sizeof *r);
  kept = *r;
  return true;
}

// ---- one call ---------------------------------------------------------------------------------

// Starts the call's record and its own fingerprint (with the clip it is drawn under).
Renderer::Impl::Call& Renderer::Impl::BeginCall(char kind) {
  callStart = probeHash;
  probeHash = kSeed;
  Call& c = calls.emplace_back();
  c.kind = kind;
  c.clipOn = clipOn;
  c.clip = clipNow;
  Fold(&kind, 1);
  Fold(&clipOn, sizeof clipOn);
  if (clipOn) Fold(&clipNow, sizeof clipNow);
  return c;
}

// Ends the call, keeping its fingerprint and its box (within the clip).
void Renderer::Impl::EndCall(Call& c, SDL_Rect box) {
  c.hash = probeHash;
  probeHash = callStart;
  Fold(&c.hash, sizeof c.hash);
  if (c.clipOn && !SDL_IntersectRect(&box, &c.clip, &box)) box = {0, 0, 0, 0};
  c.box = box;
}

// ---- the calls --------------------------------------------------------------------------------

void Renderer::Impl::RenderCopy(SDL_Texture* t, const SDL_Rect* src, const SDL_Rect* dst) {
  Call& c = BeginCall('c');
  FoldTexture(c, t);
  c.hasSrc = FoldRect(src, c.src);
  c.hasDst = FoldRect(dst, c.dst);
  EndCall(c, dst ? *dst : SDL_Rect{0, 0, width, height});
}

void Renderer::Impl::RenderCopyF(SDL_Texture* t, const SDL_Rect* src, const SDL_FRect* dst) {
  Call& c = BeginCall('f');
  FoldTexture(c, t);
  c.hasSrc = FoldRect(src, c.src);
  c.hasDst = FoldRect(dst, c.dstF);
  EndCall(c, dst ? Bounds(*dst) : SDL_Rect{0, 0, width, height});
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
  Call& c = BeginCall('x');
  FoldTexture(c, t);
  c.hasSrc = FoldRect(src, c.src);
  c.hasDst = FoldRect(dst, c.dstF);
  c.hasCentre = FoldRect(centre, c.centre);
  c.angle = angle;
  c.flip = flip;
  Fold(&angle, sizeof angle);
  Fold(&flip, sizeof flip);
  EndCall(c, box);
}

void Renderer::Impl::RenderGeometry(SDL_Texture* t, const SDL_Vertex* v, int count, const int* idx,
                                    int n) {
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  for (int i = 0; i < count; ++i) {
    x0 = std::min(x0, v[i].position.x), y0 = std::min(y0, v[i].position.y);
    x1 = std::max(x1, v[i].position.x), y1 = std::max(y1, v[i].position.y);
  }
  Call& c = BeginCall('g');
  FoldTexture(c, t);
  if (!t) FoldDrawState(c);  // plain geometry blends by the draw blend mode
  c.first = static_cast<uint32_t>(vertices.size());
  c.indexFirst = static_cast<uint32_t>(indices.size());
  if (v && count > 0) {
    Fold(v, sizeof *v * static_cast<size_t>(count));
    vertices.insert(vertices.end(), v, v + count);
    c.count = static_cast<uint32_t>(count);
  }
  if (idx && n > 0) {
    Fold(idx, sizeof *idx * static_cast<size_t>(n));
    indices.insert(indices.end(), idx, idx + n);
    c.indexCount = static_cast<uint32_t>(n);
  }
  EndCall(c, count > 0 ? Bounds(x0, y0, x1, y1) : SDL_Rect{0, 0, 0, 0});
}

void Renderer::Impl::RenderFillRect(const SDL_Rect* r) {
  Call& c = BeginCall('r');
  FoldDrawState(c);
  c.hasDst = FoldRect(r, c.dst);
  EndCall(c, r ? *r : SDL_Rect{0, 0, width, height});
}

void Renderer::Impl::RenderFillRects(const SDL_Rect* r, int count) {
  SDL_Rect box{0, 0, 0, 0};
  for (int i = 0; i < count; ++i) box = Union(box, r[i]);
  Call& c = BeginCall('R');
  FoldDrawState(c);
  c.first = static_cast<uint32_t>(rects.size());
  if (r && count > 0) {
    Fold(r, sizeof *r * static_cast<size_t>(count));
    rects.insert(rects.end(), r, r + count);
    c.count = static_cast<uint32_t>(count);
  }
  EndCall(c, box);
}

void Renderer::Impl::RenderClear() {
  Call& c = BeginCall('C');
  FoldDrawState(c);
  EndCall(c, {0, 0, width, height});
}

void Renderer::Impl::SetClipRect(const SDL_Rect* r) {
  clipOn = r != nullptr;
  if (r) clipNow = *r;
}

// ---- drawing the record -----------------------------------------------------------------------

void Renderer::Impl::Replay(const Call& c) {
  if (c.texture) {
    SDL_SetTextureColorMod(c.texture, c.mod[0], c.mod[1], c.mod[2]);
    SDL_SetTextureAlphaMod(c.texture, c.mod[3]);
  }
  const SDL_Rect* src = c.hasSrc ? &c.src : nullptr;
  switch (c.kind) {
    case 'c':
      SDL_RenderCopy(sdl, c.texture, src, c.hasDst ? &c.dst : nullptr);
      break;
    case 'f':
      SDL_RenderCopyF(sdl, c.texture, src, c.hasDst ? &c.dstF : nullptr);
      break;
    case 'x':
      SDL_RenderCopyExF(sdl, c.texture, src, c.hasDst ? &c.dstF : nullptr, c.angle,
                        c.hasCentre ? &c.centre : nullptr, c.flip);
      break;
    case 'g':
      if (!c.texture) SDL_SetRenderDrawBlendMode(sdl, c.blend);
      SDL_RenderGeometry(sdl, c.texture, c.count ? &vertices[c.first] : nullptr,
                         static_cast<int>(c.count), c.indexCount ? &indices[c.indexFirst] : nullptr,
                         static_cast<int>(c.indexCount));
      break;
    case 'r':
    case 'R':
    case 'C':
      SDL_SetRenderDrawColor(sdl, c.color[0], c.color[1], c.color[2], c.color[3]);
      // A clear ignores the clip: over the last picture it fills the changed boxes instead.
      if (c.kind == 'C' && !partial) {
        SDL_RenderClear(sdl);
        break;
      }
      SDL_SetRenderDrawBlendMode(sdl, c.kind == 'C' ? SDL_BLENDMODE_NONE : c.blend);
      if (c.kind == 'R')
        SDL_RenderFillRects(sdl, c.count ? &rects[c.first] : nullptr, static_cast<int>(c.count));
      else
        SDL_RenderFillRect(sdl, c.kind == 'r' && c.hasDst ? &c.dst : nullptr);
      break;
    default:
      break;
  }
}

void Renderer::Impl::ReplayCalls() {
  SDL_RenderSetClipRect(sdl, nullptr);
  bool clipped = false;
  SDL_Rect clipSet{};
  auto clipTo = [&](const SDL_Rect* r) {
    if (!r) {
      if (clipped) SDL_RenderSetClipRect(sdl, nullptr);
      clipped = false;
      return;
    }
    if (clipped && SDL_RectEquals(r, &clipSet)) return;
    SDL_RenderSetClipRect(sdl, r);
    clipped = true;
    clipSet = *r;
  };
  for (const Call& c : calls) {
    if (!partial) {
      clipTo(c.clipOn ? &c.clip : nullptr);
      Replay(c);
      continue;
    }
    if (c.box.w <= 0 || c.box.h <= 0) continue;
    for (const SDL_Rect& d : damage) {
      SDL_Rect r = d;
      if (c.clipOn && !SDL_IntersectRect(&r, &c.clip, &r)) continue;
      if (!SDL_HasIntersection(&r, &c.box)) continue;
      clipTo(&r);
      Replay(c);
    }
  }
  clipTo(nullptr);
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
  // Boxes that touch become one, until none touch; many boxes become their union. (A box
  // that grew is tested again against the others; a pass with no merge ends it.)
  auto near = [](SDL_Rect r) {  // near enough to share a pass
    r.x -= 8, r.y -= 8, r.w += 16, r.h += 16;
    return r;
  };
  for (bool merged = true; merged;) {
    merged = false;
    for (size_t i = 0; i < damage.size(); ++i) {
      SDL_Rect around = near(damage[i]);
      for (size_t j = i + 1; j < damage.size();) {
        if (!SDL_HasIntersection(&around, &damage[j])) {
          ++j;
          continue;
        }
        damage[i] = Union(damage[i], damage[j]);
        damage[j] = damage.back();
        damage.pop_back();
        around = near(damage[i]);
        merged = true;
        j = i + 1;
      }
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
