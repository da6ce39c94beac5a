// Pre-drawn copies of atlas pictures: what a copy holds (scaled, tinted, mirrored, turned,
// never bleeding from neighbouring sprites) and which draws get one.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <memory>

#include "platform/render/SpriteCache.h"

using platform::Rgba8;
using platform::Texture2D;
using platform::render::DrawSpritePicture;
using platform::render::SpriteCache;
using platform::render::SpriteDrawKey;
using platform::render::SpritePicture;

namespace {

Uint32 Argb(Rgba8 c) {
  return Uint32{c.a} << 24 | Uint32{c.r} << 16 | Uint32{c.g} << 8 | c.b;
}
const Rgba8 kRed{255, 0, 0, 255}, kBlue{0, 0, 255, 255}, kGreen{0, 255, 0, 255};
const Rgba8 kWhite{255, 255, 255, 255}, kClear{0, 255, 0, 0};

// An atlas of 4 × 2: the left 2 × 2 cell red | blue over white | green, the right cell green.
Texture2D Atlas() {
  Texture2D t(4, 2);
  t.SetPixel(0, 0, kRed), t.SetPixel(1, 0, kBlue);
  t.SetPixel(0, 1, kWhite), t.SetPixel(1, 1, kGreen);
  for (int y = 0; y < 2; ++y)
    for (int x = 2; x < 4; ++x) t.SetPixel(x, y, kGreen);
  return t;
}

SpriteDrawKey Key(int w, int h) {
  SpriteDrawKey k;
  k.src = {0, 0, 2, 2};
  k.w = w, k.h = h;
  return k;
}

Uint32 At(const SpritePicture& p, int x, int y) {
  return p.pixels[static_cast<size_t>(y) * p.w + x];
}

TEST(SpritePicture, AtItsOwnSizeIsAnExactCopyAndTintAndMirrorApply) {
  const Texture2D atlas = Atlas();
  SpritePicture p = DrawSpritePicture(atlas, Key(2, 2));
  ASSERT_EQ(p.w, 2);
  ASSERT_EQ(p.h, 2);
  EXPECT_EQ(p.offsetX, 0);
  EXPECT_EQ(At(p, 0, 0), Argb(kRed));
  EXPECT_EQ(At(p, 1, 0), Argb(kBlue));
  EXPECT_EQ(At(p, 0, 1), Argb(kWhite));
  EXPECT_EQ(At(p, 1, 1), Argb(kGreen));

  SpriteDrawKey k = Key(2, 2);
  k.r = 128, k.g = 0, k.b = 255;
  p = DrawSpritePicture(atlas, k);
  EXPECT_EQ(At(p, 0, 1), Argb({128, 0, 255, 255}));  // white takes the tint
  EXPECT_EQ(At(p, 0, 0), Argb({128, 0, 0, 255}));

  k = Key(2, 2);
  k.flipX = true;
  p = DrawSpritePicture(atlas, k);
  EXPECT_EQ(At(p, 0, 0), Argb(kBlue));
  EXPECT_EQ(At(p, 1, 1), Argb(kWhite));
  k.flipX = false, k.flipY = true;
  p = DrawSpritePicture(atlas, k);
  EXPECT_EQ(At(p, 0, 0), Argb(kWhite));
}

TEST(SpritePicture, EnlargingNeverReadsTheNeighbouringSprite) {
  const Texture2D atlas = Atlas();
  SpritePicture p = DrawSpritePicture(atlas, Key(20, 20));
  ASSERT_EQ(p.w, 20);
  // The right column blends blue into green, never into the green cell beside it: the top
  // right corner is pure blue.
  EXPECT_EQ(At(p, 19, 0), Argb(kBlue));
  EXPECT_EQ(At(p, 0, 0), Argb(kRed));
  EXPECT_EQ(At(p, 0, 19), Argb(kWhite));
}

TEST(SpritePicture, ShrinkingAveragesWithoutDarkFringes) {
  Texture2D atlas(2, 1);
  atlas.SetPixel(0, 0, kRed);
  atlas.SetPixel(1, 0, kClear);  // transparent, with a green that must not show
  SpriteDrawKey k;
  k.src = {0, 0, 2, 1};
  k.w = k.h = 1;
  SpritePicture p = DrawSpritePicture(atlas, k);
  ASSERT_EQ(p.w, 1);
  const Uint32 px = At(p, 0, 0);
  EXPECT_NEAR(static_cast<int>(px >> 24), 128, 2);  // half covered
  EXPECT_EQ(px & 0x00FFFFFF, 0x00FF0000u);          // and still pure red
}

TEST(SpritePicture, AQuarterTurnIsClockwiseAboutThePivot) {
  const Texture2D atlas = Atlas();
  SpriteDrawKey k = Key(4, 2);  // 4 wide, 2 high, turned about its bottom-left corner
  k.degrees = 90;
  k.pivotX = 0, k.pivotY = 2;
  SpritePicture p = DrawSpritePicture(atlas, k);
  // Clockwise on screen: the box now hangs 2 wide and 4 high below-right of the pivot.
  EXPECT_EQ(p.w, 2);
  EXPECT_EQ(p.h, 4);
  EXPECT_EQ(p.offsetX, 0);
  EXPECT_EQ(p.offsetY, 2);
  // The box's top edge (red, then blue) is now its right edge, from top to bottom; its
  // bottom edge (white, then green) its left edge.
  auto channels = [&](int x, int y) {
    const Uint32 v = At(p, x, y);
    return std::array<int, 3>{int(v >> 16 & 255), int(v >> 8 & 255), int(v & 255)};
  };
  auto near = [](std::array<int, 3> a, std::array<int, 3> b) {
    for (int i = 0; i < 3; ++i)
      if (std::abs(a[i] - b[i]) > 40) return false;
    return true;
  };
  EXPECT_TRUE(near(channels(1, 0), {255, 0, 0}));
  EXPECT_TRUE(near(channels(1, 3), {0, 0, 255}));
  EXPECT_GT(channels(0, 0)[1], 200);  // mostly white
  EXPECT_GT(channels(0, 3)[1], 200);  // green
  EXPECT_LT(channels(0, 3)[2], 80);
}

class SpriteCacheTest : public testing::Test {
 protected:
  void SetUp() override {
    target = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    sdl = SDL_CreateSoftwareRenderer(target);
    ASSERT_NE(sdl, nullptr) << SDL_GetError();
  }
  void TearDown() override {
    cache.reset();
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(target);
  }
  SDL_Surface* target = nullptr;
  SDL_Renderer* sdl = nullptr;
  Texture2D atlas = Atlas();
  std::unique_ptr<SpriteCache> cache = std::make_unique<SpriteCache>(16 * 16 * 4 * 2);
};

TEST_F(SpriteCacheTest, OnlyDrawsThatRepeatInALaterFrameGetACopy) {
  EXPECT_EQ(cache->Get(sdl, atlas, Key(8, 8), 1), nullptr);  // first seen
  EXPECT_EQ(cache->Get(sdl, atlas, Key(8, 8), 1), nullptr);  // again in the same frame
  const SpriteCache::Entry* e = cache->Get(sdl, atlas, Key(8, 8), 2);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->w, 8);
  EXPECT_EQ(cache->Get(sdl, atlas, Key(8, 8), 3), e);
  // A size that changes every frame (a tween) never gets one.
  for (int f = 4; f < 10; ++f) EXPECT_EQ(cache->Get(sdl, atlas, Key(20 + f, f), f), nullptr);
  EXPECT_EQ(cache->textures(), 1u);
  EXPECT_EQ(cache->bytes(), 8u * 8 * 4);
}

TEST_F(SpriteCacheTest, UnusedCopiesAgeOutAndTheBudgetDropsTheOldestFirst) {
  cache->Get(sdl, atlas, Key(8, 8), 1);
  cache->Get(sdl, atlas, Key(8, 8), 2);
  cache->Evict(50, 120);
  EXPECT_EQ(cache->textures(), 1u);
  cache->Evict(200, 120);
  EXPECT_EQ(cache->textures(), 0u);
  EXPECT_EQ(cache->bytes(), 0u);

  // The budget holds two 16 × 16 copies: a third drops the least recently used.
  for (int f : {1, 2}) cache->Get(sdl, atlas, Key(16, 16), f);
  for (int f : {3, 4}) cache->Get(sdl, atlas, Key(16, 15), f);
  cache->Get(sdl, atlas, Key(16, 16), 5);  // used again: now the newer of the two
  for (int f : {6, 7}) cache->Get(sdl, atlas, Key(15, 16), f);
  EXPECT_LE(cache->bytes(), 16u * 16 * 4 * 2);
  EXPECT_NE(cache->Get(sdl, atlas, Key(15, 16), 8), nullptr);
  EXPECT_NE(cache->Get(sdl, atlas, Key(16, 16), 8), nullptr);
  EXPECT_EQ(cache->textures(), 2u);  // 16 × 15 went
}

}  // namespace
