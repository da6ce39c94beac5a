// Copies of atlas pictures drawn once at the size, tint, mirror and turn they are shown with.
// SDL's software renderer blits a texture of its own pixel format unscaled and unmodulated
// about four times faster than it scales, tints or turns one, and the HUD and the herd show
// the same pictures the same way frame after frame. Only what repeats is kept: a draw seen in
// an earlier frame gets its copy, a one-off (a size under a tween) is left to SDL.
#pragma once

#include <SDL.h>

#include <cstddef>
#include <vector>

#include "platform/image/Texture2D.h"

namespace platform::render {

// One way of showing a part of the atlas.
struct SpriteDrawKey {
  SDL_Rect src{};                   // atlas pixels, y from the top row
  int w = 0, h = 0;                 // the drawn box in whole pixels, before turning
  Uint8 r = 255, g = 255, b = 255;  // tint multiplied in; alpha is applied when drawn
  bool flipX = false, flipY = false;
  int degrees = 0;             // turned clockwise on screen about the pivot
  int pivotX = 0, pivotY = 0;  // box-relative pixels
  bool operator==(const SpriteDrawKey& o) const {
    return src.x == o.src.x && src.y == o.src.y && src.w == o.src.w && src.h == o.src.h &&
           w == o.w && h == o.h && r == o.r && g == o.g && b == o.b && flipX == o.flipX &&
           flipY == o.flipY && degrees == o.degrees && pivotX == o.pivotX && pivotY == o.pivotY;
  }
};

// The pixels of one key, ARGB8888 with straight alpha, `w` × `h`, rows from the top; the
// picture's top-left corner lies at (`offsetX`, `offsetY`) from the box's top-left (negative
// when a turn makes it larger than the box). Scaled with a filter (bilinear, averaged over
// several samples per pixel when shrinking), edges of a turned box anti-aliased.
struct SpritePicture {
  std::vector<Uint32> pixels;
  int w = 0, h = 0;
  int offsetX = 0, offsetY = 0;
};
SpritePicture DrawSpritePicture(const Texture2D& atlas, const SpriteDrawKey& key);

class SpriteCache {
 public:
  struct Entry {
    SDL_Texture* texture = nullptr;  // none while the key has been seen only once
    int w = 0, h = 0;
    int offsetX = 0, offsetY = 0;
    int firstSeen = 0, lastUsed = 0;
  };

  explicit SpriteCache(size_t byteBudget = size_t{64} << 20) : budget_(byteBudget) {}
  ~SpriteCache();
  SpriteCache(const SpriteCache&) = delete;
  SpriteCache& operator=(const SpriteCache&) = delete;

  // The copy for `key` in `frame`: drawn when the key was already asked for in an earlier
  // frame, otherwise none (the caller draws through SDL).
  const Entry* Get(SDL_Renderer* sdl, const Texture2D& atlas, const SpriteDrawKey& key, int frame);
  // Forgets keys unused for more than `maxAge` frames, then the least recently used ones while
  // the copies take more than the budget.
  void Evict(int frame, int maxAge);
  // Destroys every copy (the renderer or the atlas they came from is gone).
  void Clear();

  size_t textures() const { return textures_; }
  size_t bytes() const { return bytes_; }

 private:
  // Open addressing, the keys and entries in one array: a frame looks up every picture it
  // shows, and the lookups are what a copy saves.
  struct Slot {
    bool used = false;
    size_t hash = 0;
    SpriteDrawKey key;
    Entry entry;
  };
  static size_t Hash(const SpriteDrawKey& k);
  // The key's slot, or the free one where it would go.
  Slot& Find(const SpriteDrawKey& key, size_t hash);
  // Keeps the entries `keep` says yes to, in a table of `capacity` slots.
  template <class Keep>
  void Rebuild(size_t capacity, Keep keep);
  void Drop(Entry& e);
  void TrimToBudget(int keepFrame);

  std::vector<Slot> slots_ = std::vector<Slot>(64);
  size_t count_ = 0;
  size_t budget_;
  size_t bytes_ = 0;
  size_t textures_ = 0;
};

}  // namespace platform::render
