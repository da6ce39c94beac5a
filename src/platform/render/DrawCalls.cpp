// The renderer's SDL draw calls, each of which, while the renderer probes a frame, draws
// nothing and folds what it would have drawn into the frame's fingerprint instead.
#include <cstring>

#include "platform/render/RendererImpl.h"

namespace platform::render {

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

namespace {
// Folds an optional rectangle: its bytes, or a marker for none.
template <class Impl, class R>
void FoldRect(Impl& m, const R* r) {
  const char none = 0, some = 1;
  if (!r) return m.Fold(&none, 1);
  m.Fold(&some, 1);
  m.Fold(r, sizeof *r);
}
}  // namespace

void Renderer::Impl::RenderCopy(SDL_Texture* t, const SDL_Rect* src, const SDL_Rect* dst) {
  if (!probing) {
    SDL_RenderCopy(sdl, t, src, dst);
    return;
  }
  Fold("c", 1);
  FoldTexture(t);
  FoldRect(*this, src);
  FoldRect(*this, dst);
}

void Renderer::Impl::RenderCopyF(SDL_Texture* t, const SDL_Rect* src, const SDL_FRect* dst) {
  if (!probing) {
    SDL_RenderCopyF(sdl, t, src, dst);
    return;
  }
  Fold("f", 1);
  FoldTexture(t);
  FoldRect(*this, src);
  FoldRect(*this, dst);
}

void Renderer::Impl::RenderCopyExF(SDL_Texture* t, const SDL_Rect* src, const SDL_FRect* dst,
                                   double angle, const SDL_FPoint* centre, SDL_RendererFlip flip) {
  if (!probing) {
    SDL_RenderCopyExF(sdl, t, src, dst, angle, centre, flip);
    return;
  }
  Fold("x", 1);
  FoldTexture(t);
  FoldRect(*this, src);
  FoldRect(*this, dst);
  FoldRect(*this, centre);
  Fold(&angle, sizeof angle);
  Fold(&flip, sizeof flip);
}

void Renderer::Impl::RenderGeometry(SDL_Texture* t, const SDL_Vertex* v, int count, const int* idx,
                                    int n) {
  if (!probing) {
    SDL_RenderGeometry(sdl, t, v, count, idx, n);
    return;
  }
  Fold("g", 1);
  FoldTexture(t);
  if (v && count > 0) Fold(v, sizeof *v * static_cast<size_t>(count));
  if (idx && n > 0) Fold(idx, sizeof *idx * static_cast<size_t>(n));
}

void Renderer::Impl::RenderFillRect(const SDL_Rect* r) {
  if (!probing) {
    SDL_RenderFillRect(sdl, r);
    return;
  }
  Fold("r", 1);
  FoldDrawState();
  FoldRect(*this, r);
}

void Renderer::Impl::RenderFillRects(const SDL_Rect* r, int count) {
  if (!probing) {
    SDL_RenderFillRects(sdl, r, count);
    return;
  }
  Fold("R", 1);
  FoldDrawState();
  if (r && count > 0) Fold(r, sizeof *r * static_cast<size_t>(count));
}

void Renderer::Impl::RenderClear() {
  if (!probing) {
    SDL_RenderClear(sdl);
    return;
  }
  Fold("C", 1);
  FoldDrawState();
}

void Renderer::Impl::SetClipRect(const SDL_Rect* r) {
  if (!probing) {
    SDL_RenderSetClipRect(sdl, r);
    return;
  }
  Fold("K", 1);
  FoldRect(*this, r);
}

}  // namespace platform::render
