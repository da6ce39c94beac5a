/*
 * Renders atlas pictures in software at their final size, tint, mirror and turn, and keeps the
 * results as SDL textures in a hash table. Get is the way in: it records a new key, and on a
 * request in a later frame has DrawSpritePicture make the pixels and uploads them. Evict removes
 * keys by age, and both Get and Evict trim the textures to the byte budget. Entries are removed by
 * rebuilding the table, which moves the others, so a pointer from Get holds only until the next
 * call that changes the cache.
 */
#include "platform/render/SpriteCache.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace platform::render {

// Walks the output pixels, turns each sample back into the unturned box and reads the atlas there.
// Returns a picture with w 0 when the box or the clipped source is empty.
SpritePicture DrawSpritePicture(const Texture2D& atlas, const SpriteDrawKey& k) {
  SpritePicture out;
  // The source rectangle, inside the atlas.
  const int sx0 = std::max(0, k.src.x), sy0 = std::max(0, k.src.y);
  const int sx1 = std::min(atlas.width(), k.src.x + k.src.w);
  const int sy1 = std::min(atlas.height(), k.src.y + k.src.h);
  if (k.w <= 0 || k.h <= 0 || sx1 <= sx0 || sy1 <= sy0) return out;

  // The second remainder brings negative turns into 0 to 359: -90 becomes 270, and -360 becomes 0
  // and takes the unturned path.
  const int turn = ((k.degrees % 360) + 360) % 360;
  const double rad = turn * 3.14159265358979323846 / 180.0;
  const float c = turn == 0 ? 1.f : static_cast<float>(std::cos(rad));
  const float s = turn == 0 ? 0.f : static_cast<float>(std::sin(rad));
  const float px = static_cast<float>(k.pivotX), py = static_cast<float>(k.pivotY);
  const float w = static_cast<float>(k.w), h = static_cast<float>(k.h);

  // The turned box's bounds, box-relative: clockwise on screen (y down) is
  // x' = x cos − y sin, y' = x sin + y cos about the pivot.
  float minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
  // A 40 × 20 box turned by 90 degrees about its top-left corner spans x from -20 to 0 and y from
  // 0 to 40, so offsetX is -20 and the picture is 20 × 40. Rounding in the cosine can put the
  // right edge a hair above 0; without kSlack, ceil would then add an empty column.
  const float corners[4][2] = {{0, 0}, {w, 0}, {w, h}, {0, h}};
  for (const auto& p : corners) {
    const float dx = p[0] - px, dy = p[1] - py;
    const float x = px + dx * c - dy * s, y = py + dx * s + dy * c;
    minX = std::min(minX, x), maxX = std::max(maxX, x);
    minY = std::min(minY, y), maxY = std::max(maxY, y);
  }
  constexpr float kSlack = 1e-3f;  // keep an exact box exact
  out.offsetX = static_cast<int>(std::floor(minX + kSlack));
  out.offsetY = static_cast<int>(std::floor(minY + kSlack));
  out.w = static_cast<int>(std::ceil(maxX - kSlack)) - out.offsetX;
  out.h = static_cast<int>(std::ceil(maxY - kSlack)) - out.offsetY;
  if (out.w <= 0 || out.h <= 0) return out = {};

  // Source pixels per box pixel; shrinking averages up to 4 × 4 samples per pixel, a turn at
  // least 2 × 2 so its edges are smooth.
  const float kx = static_cast<float>(sx1 - sx0) / w, ky = static_cast<float>(sy1 - sy0) / h;
  // 100 source pixels over a 40-pixel box give kx 2.5 and so 3 samples across; enlarging gives 1.
  int nx = std::clamp(static_cast<int>(std::ceil(kx - kSlack)), 1, 4);
  int ny = std::clamp(static_cast<int>(std::ceil(ky - kSlack)), 1, 4);
  if (turn != 0) nx = std::max(nx, 2), ny = std::max(ny, 2);
  const float samples = static_cast<float>(nx * ny);

  const uint8_t* src = atlas.pixels().data();
  const size_t stride = static_cast<size_t>(atlas.width()) * 4;
  // Bilinear, premultiplied, never reading outside the source rectangle: where a sample falls
  // between four source pixels, and their weights.
  struct Axis {
    int lo = 0, hi = 0;
    float t = 0;
    bool inside = false;  // within the box (before turning back)
  };
  // Source pixel centres lie at half coordinates, hence the 0.5: f = 10.75 becomes v = 10.25,
  // which is pixel 10 with weight 0.75 and pixel 11 with 0.25. The clamp keeps v at or above 0, so
  // the cast rounds down, and it repeats the edge pixel instead of reading a neighbouring sprite.
  auto axis = [](float f, int from, int to) {
    const float v = std::clamp(f - 0.5f, static_cast<float>(from), static_cast<float>(to - 1));
    Axis a;
    a.lo = static_cast<int>(v);
    a.hi = std::min(a.lo + 1, to - 1);
    a.t = v - a.lo;
    a.inside = true;
    return a;
  };
  // Colours are weighted by their alpha, so the hidden colour of a fully transparent pixel does
  // not bleed into an edge. acc[3] sums alpha on the 0 to 255 scale.
  auto tap = [&](const Axis& ax, const Axis& ay, float acc[4]) {
    const int xs[2] = {ax.lo, ax.hi}, ys[2] = {ay.lo, ay.hi};
    const float wx[2] = {1 - ax.t, ax.t}, wy[2] = {1 - ay.t, ay.t};
    for (int j = 0; j < 2; ++j)
      for (int i = 0; i < 2; ++i) {
        const float wt = wx[i] * wy[j];
        if (wt == 0) continue;
        const uint8_t* p =
            src + static_cast<size_t>(ys[j]) * stride + static_cast<size_t>(xs[i]) * 4;
        const float a = wt * p[3];
        acc[0] += a * p[0], acc[1] += a * p[1], acc[2] += a * p[2], acc[3] += a;
      }
  };
  // Unturned, a sample's column depends only on the pixel's column and its row only on the
  // pixel's row: both are worked out once (the same sums as the turned case below).
  std::vector<Axis> cols, rows;
  // One axis: `count` pixels of `n` samples each, from `offset`, about `pivot`, in a box of
  // `size`, mirrored or not, onto the source's [s0, s1) at `scale` source pixels per pixel.
  auto sampleAxis = [&](std::vector<Axis>& to, int count, int n, int offset, float pivot,
                        float size, bool flip, int s0, int s1, float scale) {
    to.resize(static_cast<size_t>(count) * n);
    for (int i = 0; i < count; ++i)
      for (int si = 0; si < n; ++si) {
        const float b = pivot + (offset + i + (si + 0.5f) / n - pivot) * c;
        // A skipped sample keeps the default inside = false, and the pixel loop then adds nothing
        // for it.
        if (b < 0 || b >= size) continue;
        to[static_cast<size_t>(i) * n + si] = axis(s0 + (flip ? size - b : b) * scale, s0, s1);
      }
  };
  if (turn == 0) {
    sampleAxis(cols, out.w, nx, out.offsetX, px, w, k.flipX, sx0, sx1, kx);
    sampleAxis(rows, out.h, ny, out.offsetY, py, h, k.flipY, sy0, sy1, ky);
  }

  out.pixels.assign(static_cast<size_t>(out.w) * out.h, 0);
  for (int j = 0; j < out.h; ++j)
    for (int i = 0; i < out.w; ++i) {
      float acc[4] = {0, 0, 0, 0};
      for (int sj = 0; sj < ny; ++sj)
        for (int si = 0; si < nx; ++si) {
          if (turn == 0) {
            const Axis& ax = cols[static_cast<size_t>(i) * nx + si];
            const Axis& ay = rows[static_cast<size_t>(j) * ny + sj];
            if (ax.inside && ay.inside) tap(ax, ay, acc);
            continue;
          }
          const float qx = out.offsetX + i + (si + 0.5f) / nx;
          const float qy = out.offsetY + j + (sj + 0.5f) / ny;
          const float dx = qx - px, dy = qy - py;
          const float bx = px + dx * c + dy * s, by = py - dx * s + dy * c;  // turned back
          if (bx < 0 || by < 0 || bx >= w || by >= h) continue;
          const float u = k.flipX ? w - bx : bx, v = k.flipY ? h - by : by;
          tap(axis(sx0 + u * kx, sx0, sx1), axis(sy0 + v * ky, sy0, sy1), acc);
        }
      // Divides by all samples, including those outside the box, which is what fades a turned
      // edge: with 2 of 4 samples on opaque pixels, alpha is 510 / 4 = 127.5 and is stored as 128.
      const float alpha = acc[3] / samples;
      // Such a pixel would round to alpha 0 and stays clear; leaving here also keeps a zero acc[3]
      // out of the division below.
      if (alpha < 0.5f) continue;
      auto channel = [&](float premultiplied, Uint8 tint) {
        // Dividing by the summed alpha gives back straight colour, then the tint scales it: 200
        // with tint 128 gives 100.4, stored as 100.
        const float v = premultiplied / acc[3] * tint / 255.f;
        return static_cast<Uint32>(std::clamp(v + 0.5f, 0.f, 255.f));
      };
      const Uint32 a8 = static_cast<Uint32>(std::min(alpha + 0.5f, 255.f));
      out.pixels[static_cast<size_t>(j) * out.w + i] =
          a8 << 24 | channel(acc[0], k.r) << 16 | channel(acc[1], k.g) << 8 | channel(acc[2], k.b);
    }
  return out;
}

// ---- cache ----------------------------------------------------------------------------------

size_t SpriteCache::Hash(const SpriteDrawKey& k) {
  // Covers the fields that operator== compares. Equal keys must hash equally; a clash between
  // different keys only costs Find another step.
  size_t h = 1469598103934665603ull;
  auto mix = [&](long long v) { h = (h ^ static_cast<size_t>(v)) * 1099511628211ull; };
  mix(k.src.x), mix(k.src.y), mix(k.src.w), mix(k.src.h), mix(k.w), mix(k.h);
  mix(k.r << 16 | k.g << 8 | k.b), mix(k.flipX << 1 | k.flipY), mix(k.degrees);
  mix(k.pivotX), mix(k.pivotY);
  h ^= h >> 29;  // the table takes the low bits
  h *= 0xbf58476d1ce4e5b9ull;
  return h ^ (h >> 32);
}

// Linear probing. The mask needs a power-of-two table, and the loop ends for an absent key only
// because some slot is free; Get keeps the table at most half full. A slot is never freed singly,
// as a gap would hide keys placed beyond it.
SpriteCache::Slot& SpriteCache::Find(const SpriteDrawKey& key, size_t hash) {
  const size_t mask = slots_.size() - 1;
  for (size_t i = hash & mask;; i = (i + 1) & mask) {
    Slot& s = slots_[i];
    if (!s.used || (s.hash == hash && s.key == key)) return s;
  }
}

// The capacity must be a power of two with room to spare. An entry that keep refuses must already
// have been through Drop, or its texture would leak and stay counted in bytes_. Every Slot
// reference and Entry pointer is stale afterwards.
template <class Keep>
void SpriteCache::Rebuild(size_t capacity, Keep keep) {
  std::vector<Slot> old = std::exchange(slots_, std::vector<Slot>(capacity));
  count_ = 0;
  for (Slot& s : old) {
    if (!s.used || !keep(s.entry)) continue;
    Find(s.key, s.hash) = std::move(s);
    ++count_;
  }
}

SpriteCache::~SpriteCache() {
  Clear();
}

// Frees the texture but leaves the slot in use. It needs e.w and e.h as they were when the texture
// was counted, so change them only afterwards.
void SpriteCache::Drop(Entry& e) {
  if (!e.texture) return;
  SDL_DestroyTexture(e.texture);
  e.texture = nullptr;
  bytes_ -= static_cast<size_t>(e.w) * e.h * 4;
  --textures_;
}

void SpriteCache::Clear() {
  for (Slot& s : slots_)
    if (s.used) Drop(s.entry);
  slots_.assign(64, Slot{});
  count_ = 0;
}

// Returns null when the caller must draw through SDL. A key first asked for in frame 10 gets null
// for the whole of that frame and its copy when asked for again in frame 11.
const SpriteCache::Entry* SpriteCache::Get(SDL_Renderer* sdl, const Texture2D& atlas,
                                           const SpriteDrawKey& key, int frame) {
  const size_t hash = Hash(key);
  Slot* slot = &Find(key, hash);
  if (!slot->used) {
    // With 64 slots the 33rd key doubles the table (66 > 64). The slot is then looked up again
    // because the old one has moved.
    if ((count_ + 1) * 2 > slots_.size()) {
      Rebuild(slots_.size() * 2, [](const Entry&) { return true; });
      slot = &Find(key, hash);
    }
    *slot = Slot{true, hash, key, Entry{}};
    slot->entry.firstSeen = slot->entry.lastUsed = frame;
    ++count_;
    return nullptr;
  }
  Entry& e = slot->entry;
  e.lastUsed = frame;
  if (e.texture) return &e;
  if (e.firstSeen == frame || e.w < 0) return nullptr;  // new this frame, or draws nothing
  SpritePicture pic = DrawSpritePicture(atlas, key);
  // The surface borrows pic.pixels, so pic must outlive it; the texture made from it has its own
  // copy.
  SDL_Surface* s = pic.w > 0
                       ? SDL_CreateRGBSurfaceWithFormatFrom(pic.pixels.data(), pic.w, pic.h, 32,
                                                            pic.w * 4, SDL_PIXELFORMAT_ARGB8888)
                       : nullptr;
  if (s) {
    e.texture = SDL_CreateTextureFromSurface(sdl, s);
    SDL_FreeSurface(s);
  }
  if (!e.texture) {
    e.w = -1;  // SDL drew it before and will go on doing so
    return nullptr;
  }
  SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
  e.w = pic.w, e.h = pic.h, e.offsetX = pic.offsetX, e.offsetY = pic.offsetY;
  bytes_ += static_cast<size_t>(e.w) * e.h * 4;
  ++textures_;
  if (bytes_ <= budget_) return &e;
  // The entry just made has lastUsed equal to frame and is spared, so the total may stay over
  // budget when this frame alone needs more.
  TrimToBudget(frame);  // keeps this frame's entries, in new places
  return &Find(key, hash).entry;
}

// The first pass destroys the textures of aged keys and counts the rest; the rebuild then removes
// those keys by the same age test, and the two tests must agree. The table may shrink here: 50
// live keys get 128 slots, 32 get 64.
void SpriteCache::Evict(int frame, int maxAge) {
  size_t live = 0;
  for (Slot& s : slots_) {
    if (!s.used) continue;
    if (frame - s.entry.lastUsed > maxAge)
      Drop(s.entry);
    else
      ++live;
  }
  size_t capacity = 64;
  while (capacity < live * 2) capacity *= 2;
  Rebuild(capacity, [&](const Entry& e) { return frame - e.lastUsed <= maxAge; });
  TrimToBudget(frame);
}

// Considers only textures last used before keepFrame, oldest first. The collected pointers lead
// into slots_, so the rebuild has to wait until the loop is done.
void SpriteCache::TrimToBudget(int keepFrame) {
  if (bytes_ <= budget_) return;
  std::vector<Entry*> old;
  for (Slot& s : slots_)
    if (s.used && s.entry.texture && s.entry.lastUsed < keepFrame) old.push_back(&s.entry);
  std::sort(old.begin(), old.end(), [](Entry* a, Entry* b) { return a->lastUsed < b->lastUsed; });
  bool dropped = false;
  for (Entry* e : old) {
    if (bytes_ <= budget_) break;
    Drop(*e);
    // Set after Drop, which needs the real width. The value differs from the -1 of a key that
    // cannot be drawn, so those keys survive the rebuild. A dropped key starts afresh as first
    // seen.
    e->w = -2;  // forgotten below
    dropped = true;
  }
  if (dropped) Rebuild(slots_.size(), [](const Entry& e) { return e.w != -2; });
}

}  // namespace platform::render
