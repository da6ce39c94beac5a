// What a person would see of the UI drawn offscreen: colours in the right rects, fills, fades,
// labels in Chinese with emoji, scaling from the reference resolution, masks, the guide hole.
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "RenderFixture.h"
#include "platform/engine/Resources.h"
#include "platform/render/RawTextures.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

using namespace platform;
using namespace render_test;

namespace {

// The screen box (x0, y0, x1, y1) of a centred node at reference position `pos` (from the
// canvas centre, y up) of reference size `size`, on the half-size screen.
struct Box {
  int x0, y0, x1, y1;
  int cx() const { return (x0 + x1) / 2; }
  int cy() const { return (y0 + y1) / 2; }
};
Box ScreenBox(Vector2 pos, Vector2 size) {
  const float k = 0.5f;
  return {static_cast<int>(270 + (pos.x - size.x / 2) * k),
          static_cast<int>(480 - (pos.y + size.y / 2) * k),
          static_cast<int>(270 + (pos.x + size.x / 2) * k),
          static_cast<int>(480 - (pos.y - size.y / 2) * k)};
}

Image* AddImage(RectTransform* rt, const std::string& sprite, Color c) {
  auto* img = rt->gameObject()->AddComponent<Image>();
  img->SetSprite(sprite);
  img->SetColor(c);
  return img;
}

}  // namespace

TEST_F(RenderTest, ImageOfASolidSpriteFillsItsRectWithItsColour) {
  auto* rt = Node("red", nullptr, {0, 0}, {200, 100});
  AddImage(rt, "White", {1, 0, 0, 1});
  Draw();
  Box b = ScreenBox({0, 0}, {200, 100});
  EXPECT_TRUE(Near(At(b.cx(), b.cy()), 255, 0, 0));
  EXPECT_TRUE(Near(At(b.x0 + 1, b.y0 + 1), 255, 0, 0));
  EXPECT_TRUE(Near(At(b.x1 - 2, b.y1 - 2), 255, 0, 0));
  EXPECT_TRUE(IsBackground(At(b.x0 - 3, b.cy())));
  EXPECT_TRUE(IsBackground(At(b.cx(), b.y1 + 3)));
  // All of the rect, and nothing else.
  EXPECT_EQ(CountNonBackground(0, 0, kW, kH), (b.x1 - b.x0) * (b.y1 - b.y0));
}

TEST_F(RenderTest, ImageOfATexturedSpriteIsTintedByItsColour) {
  // "Circle" is a white disc: tinted blue it shows blue in the middle, nothing at the corners.
  auto* rt = Node("disc", nullptr, {100, 200}, {256, 256});
  AddImage(rt, "Circle", {0, 0, 1, 1});
  Draw();
  Box b = ScreenBox({100, 200}, {256, 256});
  EXPECT_TRUE(Near(At(b.cx(), b.cy()), 0, 0, 255));
  EXPECT_TRUE(IsBackground(At(b.x0 + 2, b.y0 + 2)));
  EXPECT_TRUE(IsBackground(At(b.x1 - 3, b.y1 - 3)));
  int blue = Count(b.x0, b.y0, b.x1, b.y1, [](Px p) { return Near(p, 0, 0, 255, 40); });
  const float area = 3.14159f * 64 * 64;  // the disc of radius 64 screen pixels
  EXPECT_NEAR(blue, area, area * 0.08f);
}

TEST_F(RenderTest, AnEmojiSpriteDrawsItsOwnColours) {
  auto* rt = Node("cow", nullptr, {0, 0}, {256, 256});
  AddImage(rt, "n_Cows", Color::white());
  Draw();
  Box b = ScreenBox({0, 0}, {256, 256});
  int drawn = CountNonBackground(b.x0, b.y0, b.x1, b.y1);
  EXPECT_GT(drawn, (b.x1 - b.x0) * (b.y1 - b.y0) / 5);
  EXPECT_EQ(CountNonBackground(0, 0, kW, kH), drawn);  // nothing outside its rect
  // Not a flat shape: many colours.
  int pinkish =
      Count(b.x0, b.y0, b.x1, b.y1, [](Px p) { return p.r > 200 && p.g < 190 && p.b > 140; });
  EXPECT_GT(pinkish, 10);  // the cow's pink nose and udder
}

TEST_F(RenderTest, HorizontalFillOfOneHalfFillsTheLeftHalf) {
  auto* rt = Node("bar", nullptr, {0, 0}, {400, 100});
  Image* img = AddImage(rt, "White", {0, 1, 0, 1});
  img->type = Image::Type::Filled;
  img->fillMethod = Image::FillMethod::Horizontal;
  img->SetFillAmount(0.5f);
  Draw();
  Box b = ScreenBox({0, 0}, {400, 100});
  const int w = b.x1 - b.x0, h = b.y1 - b.y0;
  EXPECT_TRUE(Near(At(b.x0 + w / 4, b.cy()), 0, 255, 0));
  EXPECT_TRUE(IsBackground(At(b.x0 + 3 * w / 4, b.cy())));
  EXPECT_NEAR(CountNonBackground(b.x0, b.y0, b.x1, b.y1), w * h / 2, h * 2);

  // From the right: the right half.
  img->fillOrigin = 1;
  Draw();
  EXPECT_TRUE(IsBackground(At(b.x0 + w / 4, b.cy())));
  EXPECT_TRUE(Near(At(b.x0 + 3 * w / 4, b.cy()), 0, 255, 0));
}

TEST_F(RenderTest, VerticalFillFillsFromTheBottomOrTheTop) {
  auto* rt = Node("bar", nullptr, {0, 0}, {100, 400});
  Image* img = AddImage(rt, "White", {1, 1, 0, 1});
  img->type = Image::Type::Filled;
  img->fillMethod = Image::FillMethod::Vertical;
  img->SetFillAmount(0.25f);
  Draw();
  Box b = ScreenBox({0, 0}, {100, 400});
  const int w = b.x1 - b.x0, h = b.y1 - b.y0;
  EXPECT_TRUE(Near(At(b.cx(), b.y1 - h / 8), 255, 255, 0));
  EXPECT_TRUE(IsBackground(At(b.cx(), b.y0 + h / 2)));
  EXPECT_NEAR(CountNonBackground(b.x0, b.y0, b.x1, b.y1), w * h / 4, w * 2);
  img->fillOrigin = 1;
  Draw();
  EXPECT_TRUE(Near(At(b.cx(), b.y0 + h / 8), 255, 255, 0));
  EXPECT_TRUE(IsBackground(At(b.cx(), b.y1 - h / 8)));
}

TEST_F(RenderTest, RadialFillsDrawWhatTheImageSaysItContains) {
  auto* rt = Node("dial", nullptr, {0, 0}, {400, 400});
  Image* img = AddImage(rt, "White", Color::white());
  img->type = Image::Type::Filled;
  Box b = ScreenBox({0, 0}, {400, 400});
  const float w = static_cast<float>(b.x1 - b.x0), h = static_cast<float>(b.y1 - b.y0);
  struct Case {
    Image::FillMethod method;
    int origin;
    bool clockwise;
    float amount;
  };
  const Case cases[] = {{Image::FillMethod::Radial360, 0, true, 0.25f},
                        {Image::FillMethod::Radial360, 2, false, 0.6f},
                        {Image::FillMethod::Radial360, 1, true, 0.9f},
                        {Image::FillMethod::Radial180, 0, true, 0.5f},
                        {Image::FillMethod::Radial180, 3, false, 0.3f},
                        {Image::FillMethod::Radial90, 0, true, 0.5f},
                        {Image::FillMethod::Radial90, 2, false, 0.75f}};
  for (const Case& c : cases) {
    img->fillMethod = c.method;
    img->fillOrigin = c.origin;
    img->fillClockwise = c.clockwise;
    img->SetFillAmount(c.amount);
    Draw();
    int wrong = 0, samples = 0;
    for (int y = b.y0 + 2; y < b.y1 - 2; y += 3)
      for (int x = b.x0 + 2; x < b.x1 - 2; x += 3) {
        Vector2 n{(x + 0.5f - b.x0) / w, (b.y1 - (y + 0.5f)) / h};
        // Skip the pixels next to the sweep's edges.
        bool inside = img->FillContains(n);
        bool margin = true;
        for (float dx : {-0.02f, 0.02f})
          for (float dy : {-0.02f, 0.02f})
            margin = margin && img->FillContains({n.x + dx, n.y + dy}) == inside;
        if (!margin) continue;
        ++samples;
        if (inside == IsBackground(At(x, y))) ++wrong;
      }
    EXPECT_GT(samples, 1000);
    EXPECT_EQ(wrong, 0) << "method " << static_cast<int>(c.method) << " origin " << c.origin
                        << " amount " << c.amount;
  }
}

TEST_F(RenderTest, FillAmountZeroDrawsNothing) {
  auto* rt = Node("bar", nullptr, {0, 0}, {400, 100});
  Image* img = AddImage(rt, "White", Color::white());
  img->type = Image::Type::Filled;
  img->SetFillAmount(0);
  Draw();
  EXPECT_EQ(CountNonBackground(0, 0, kW, kH), 0);
}

TEST_F(RenderTest, CanvasGroupAlphaZeroDrawsNothingAndHalfBlends) {
  auto* panel = Node("panel", nullptr, {0, 0}, {400, 400});
  auto* group = panel->gameObject()->AddComponent<CanvasGroup>();
  AddImage(panel, "White", Color::white());
  auto* child = Node("child", panel, {0, 0}, {100, 100});
  AddImage(child, "White", {1, 0, 0, 1});
  auto* label = Node("label", panel, {0, 150}, {300, 80});
  label->gameObject()->AddComponent<Text>()->SetText("看不见");
  group->SetAlpha(0);
  Draw();
  EXPECT_EQ(CountNonBackground(0, 0, kW, kH), 0);

  group->SetAlpha(0.5f);
  Draw();
  Box b = ScreenBox({0, 0}, {400, 400});
  EXPECT_TRUE(Near(At(b.x0 + 5, b.y0 + 5), 128, 128, 128, 6));
  // The red child over the half-white panel, both at half: red over grey.
  EXPECT_TRUE(Near(At(b.cx(), b.cy()), 191, 64, 64, 8));
}

TEST_F(RenderTest, InactiveOrDisabledGraphicsAreNotDrawn) {
  auto* a = Node("a", nullptr, {-200, 0}, {100, 100});
  AddImage(a, "White", Color::white());
  auto* b = Node("b", nullptr, {200, 0}, {100, 100});
  AddImage(b, "White", Color::white())->SetEnabled(false);
  a->gameObject()->SetActive(false);
  Draw();
  EXPECT_EQ(CountNonBackground(0, 0, kW, kH), 0);
}

TEST_F(RenderTest, TextWithChineseAndEmojiDrawsInItsRect) {
  auto* rt = Node("label", nullptr, {0, 0}, {800, 200});
  auto* t = rt->gameObject()->AddComponent<Text>();
  t->SetText("看视频领取🐄");
  t->SetFontSize(72);
  t->alignment = TextAnchor::MiddleCenter;
  t->SetColor(Color::white());
  Draw();
  Box b = ScreenBox({0, 0}, {800, 200});
  int drawn = CountNonBackground(b.x0, b.y0, b.x1, b.y1);
  EXPECT_GT(drawn, 1500);
  EXPECT_EQ(CountNonBackground(0, 0, kW, kH), drawn);  // all of it inside the rect
  // White glyph strokes from the text font and colour pixels from the emoji font.
  EXPECT_GT(Count(b.x0, b.y0, b.x1, b.y1, [](Px p) { return Near(p, 255, 255, 255, 10); }), 300);
  EXPECT_GT(Count(b.x0, b.y0, b.x1, b.y1, [](Px p) { return p.r > 200 && p.g < 190 && p.b > 140; }),
            5);
  // Centred: about as much ink left of the middle as right of it (the emoji sits at the end).
  auto e = Extent();
  EXPECT_NEAR((e[0] + e[2]) / 2, b.cx(), 6);
  EXPECT_NEAR((e[1] + e[3]) / 2, b.cy(), 8);
}

TEST_F(RenderTest, TextAlignsWrapsAndTakesRichTextColours) {
  auto* rt = Node("label", nullptr, {0, 0}, {600, 400});
  auto* t = rt->gameObject()->AddComponent<Text>();
  t->SetFontSize(60);
  t->alignment = TextAnchor::UpperLeft;
  t->SetText("<color=#FF0000>红色</color>的字很多很多很多很多很多很多");
  Draw();
  Box b = ScreenBox({0, 0}, {600, 400});
  auto e = Extent();
  EXPECT_LE(std::abs(e[0] - b.x0), 4);   // starts at the left edge
  EXPECT_LE(std::abs(e[1] - b.y0), 12);  // and at the top
  EXPECT_LE(e[2], b.x1);                 // wrapped inside the width
  EXPECT_GT(e[3] - e[1], 60);            // on more than one line (a line is ~36 px here)
  EXPECT_GT(Count(b.x0, b.y0, b.x0 + 70, b.y0 + 40, [](Px p) { return p.r > 200 && p.g < 60; }),
            20);
}

TEST_F(RenderTest, RectsScaleFromTheReferenceResolutionToTheWindow) {
  // Anchored to the top-right corner, 100 in from each edge, 200 × 100 reference pixels: on a
  // half-size window, 100 × 50 pixels, 50 in.
  auto* rt = Node("corner", nullptr, {-100, -100}, {200, 100}, {1, 1}, {1, 1});
  rt->SetPivot({1, 1});
  AddImage(rt, "White", Color::white());
  Draw();
  auto e = Extent();
  EXPECT_EQ(e[0], kW - 50 - 100);
  EXPECT_EQ(e[2], kW - 50);
  EXPECT_EQ(e[1], 50);
  EXPECT_EQ(e[3], 100);

  // The same tree on a full-size target keeps its reference sizes.
  renderer->Resize(1080, 1920);
  Frames(1);
  renderer->DrawFrame();
  auto big = renderer->Capture();
  EXPECT_EQ(big->width(), 1080);
  EXPECT_EQ(big->GetPixel(1080 - 100 - 199, 100).r, 255);
  EXPECT_EQ(big->GetPixel(1080 - 100 - 201, 100).r, 0);
}

TEST_F(RenderTest, ScreenshotIsWrittenAsAPngThatDecodesToTheFrame) {
  auto* rt = Node("red", nullptr, {0, 0}, {200, 100});
  AddImage(rt, "White", {1, 0, 0, 1});
  Draw();
  const std::string file = dataDir + "/shot.png";
  ASSERT_TRUE(renderer->SaveScreenshot(file));
  std::ifstream in(file, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto decoded = DecodePng(bytes);
  ASSERT_EQ(decoded->width(), kW);
  ASSERT_EQ(decoded->height(), kH);
  EXPECT_EQ(decoded->pixels(), shot->pixels());
  EXPECT_EQ(decoded->GetPixel(270, 480), (Rgba8{255, 0, 0, 255}));
}

TEST_F(RenderTest, MasksClipTheirSubtree) {
  auto* viewport = Node("viewport", nullptr, {0, 0}, {200, 200});
  viewport->gameObject()->AddComponent<RectMask2D>();
  auto* content = Node("content", viewport, {0, 0}, {600, 600});
  AddImage(content, "White", Color::white());
  Draw();
  auto e = Extent();
  Box b = ScreenBox({0, 0}, {200, 200});
  EXPECT_EQ(e[0], b.x0);
  EXPECT_EQ(e[2], b.x1);
  EXPECT_EQ(e[1], b.y0);
  EXPECT_EQ(e[3], b.y1);
}

TEST_F(RenderTest, AMaskThatHidesItsGraphicStillClips) {
  auto* viewport = Node("viewport", nullptr, {0, 0}, {200, 200});
  viewport->gameObject()->AddComponent<Mask>()->showMaskGraphic = false;
  AddImage(viewport, "White", {0, 0, 1, 1});
  auto* content = Node("content", viewport, {100, 0}, {200, 100});
  AddImage(content, "White", {1, 0, 0, 1});
  Draw();
  EXPECT_EQ(Count(0, 0, kW, kH, [](Px p) { return p.b > 100; }), 0);
  Box b = ScreenBox({0, 0}, {200, 200});
  auto e = Extent();
  EXPECT_EQ(e[2], b.x1);  // the red cut at the mask's right edge
  EXPECT_EQ(e[0], ScreenBox({100, 0}, {200, 100}).x0);
}

TEST_F(RenderTest, TheGuideHoleLeavesTheTargetUncovered) {
  auto* button = Node("button", nullptr, {0, 0}, {200, 100});
  AddImage(button, "White", {0, 1, 0, 1});
  auto* overlay = Node("overlay", nullptr, {0, 0}, {0, 0}, {0, 0}, {1, 1});
  AddImage(overlay, "White", {0.5f, 0, 0, 1});
  auto* hole = overlay->gameObject()->AddComponent<render::UiHole>();
  hole->SetTarget(button);
  hole->padding = {20, 20};
  Draw();
  Box b = ScreenBox({0, 0}, {200, 100});
  EXPECT_TRUE(Near(At(b.cx(), b.cy()), 0, 255, 0));     // the button shows through
  EXPECT_TRUE(IsBackground(At(b.x0 - 5, b.cy())));      // the padding is open too
  EXPECT_TRUE(Near(At(b.x0 - 15, b.cy()), 128, 0, 0));  // the overlay around it
  EXPECT_TRUE(Near(At(10, 10), 128, 0, 0));
}

TEST_F(RenderTest, ARoundGuideHoleIsTheCircleInTheSquareAroundItsTarget) {
  auto* button = Node("button", nullptr, {0, 0}, {200, 200});
  AddImage(button, "White", {0, 1, 0, 1});
  auto* overlay = Node("overlay", nullptr, {0, 0}, {0, 0}, {0, 0}, {1, 1});
  AddImage(overlay, "White", {0.5f, 0, 0, 1});
  auto* hole = overlay->gameObject()->AddComponent<render::UiHole>();
  hole->SetTarget(button);
  hole->padding = {0, 0};
  hole->round = true;
  Draw();
  Box b = ScreenBox({0, 0}, {200, 200});  // 100 × 100 on screen: a circle of radius 50
  EXPECT_TRUE(Near(At(b.cx(), b.cy()), 0, 255, 0));
  EXPECT_TRUE(Near(At(b.cx() + 45, b.cy()), 0, 255, 0));  // inside the circle
  EXPECT_TRUE(Near(At(b.x0 + 3, b.y0 + 3), 128, 0, 0));   // the square's corner is covered
  EXPECT_TRUE(Near(At(b.x1 - 3, b.y1 - 3), 128, 0, 0));
  EXPECT_TRUE(Near(At(b.cx(), b.y0 - 3), 128, 0, 0));  // and all around
  // The open area is the circle's.
  const int open = Count(b.x0, b.y0, b.x1, b.y1, [](Px p) { return Near(p, 0, 255, 0); });
  EXPECT_NEAR(open, 3.14159f * 50 * 50, 3.14159f * 50 * 50 * 0.05f);
  EXPECT_EQ(Count(0, 0, kW, kH, [](Px p) { return IsBackground(p); }), 0);  // no gaps
}

TEST_F(RenderTest, SlicedImagesKeepTheirBordersAtAnySize) {
  // "PopupBg" has an orange rim inside its 56-pixel borders; stretched wide, the rim stays thin.
  auto* rt = Node("popup", nullptr, {0, 0}, {900, 600});
  Image* img = AddImage(rt, "PopupBg", Color::white());
  img->type = Image::Type::Sliced;
  Draw();
  Box b = ScreenBox({0, 0}, {900, 600});
  auto rim = [](Px p) { return p.r > 200 && p.g > 130 && p.g < 190 && p.b < 130; };
  // Along the middle row: rim pixels only near the left and right edges (8 px rim × 0.5).
  int rimPixels = 0;
  for (int x = b.x0; x < b.x1; ++x)
    if (rim(At(x, b.cy()))) {
      ++rimPixels;
      EXPECT_TRUE(x < b.x0 + 8 || x >= b.x1 - 8) << x;
    }
  EXPECT_GE(rimPixels, 4);
  EXPECT_TRUE(Near(At(b.cx(), b.cy()), 0xFF, 0xF6, 0xE5, 6));
}

TEST_F(RenderTest, RawImagesShowRegisteredTexturesAndTextureResources) {
  auto tex = std::make_shared<Texture2D>(4, 4);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x)
      tex->SetPixel(x, y, y < 2 ? Rgba8{0, 0, 255, 255} : Rgba8{255, 255, 0, 255});
  RuntimePicture picture = render::RawTextures::Picture(tex);
  const uint64_t h = picture.handle;
  auto* rt = Node("head", nullptr, {0, 0}, {200, 200});
  rt->gameObject()->AddComponent<RawImage>()->SetPicture(picture);
  Draw();
  Box b = ScreenBox({0, 0}, {200, 200});
  EXPECT_TRUE(Near(At(b.cx(), b.y0 + 10), 0, 0, 255));    // top rows blue
  EXPECT_TRUE(Near(At(b.cx(), b.y1 - 10), 255, 255, 0));  // bottom rows yellow
  // A changed texture is uploaded again.
  tex->SetPixel(0, 0, {255, 0, 0, 255});
  render::RawTextures::Changed(h);
  Draw();
  EXPECT_TRUE(Near(At(b.x0 + 5, b.y0 + 5), 255, 0, 0));
}

TEST_F(RenderTest, AnImageShowsARunTimePictureInPlaceOfItsSpriteUntilTheSpriteIsSetAgain) {
  auto tex = std::make_shared<Texture2D>(2, 1);
  tex->SetPixel(0, 0, {255, 0, 0, 255});
  tex->SetPixel(1, 0, {0, 0, 255, 255});
  auto* rt = Node("prize", nullptr, {0, 0}, {400, 100});
  Image* img = AddImage(rt, "White", Color::white());
  img->SetPicture(render::RawTextures::Picture(tex));
  ASSERT_TRUE(img->SetNativeSize());
  EXPECT_EQ(rt->sizeDelta(), (Vector2{2, 1}));
  rt->SetSizeDelta({400, 100});
  Draw();
  Box b = ScreenBox({0, 0}, {400, 100});
  EXPECT_TRUE(Near(At(b.x0 + 10, b.cy()), 255, 0, 0));  // left half red
  EXPECT_TRUE(Near(At(b.x1 - 10, b.cy()), 0, 0, 255));  // right half blue
  // Kept in proportion, the 2:1 picture fills the middle of the 4:1 rect.
  img->preserveAspect = true;
  Draw();
  EXPECT_TRUE(IsBackground(At(b.x0 + 10, b.cy())));
  EXPECT_TRUE(Near(At(b.cx() - 10, b.cy()), 255, 0, 0));
  // The sprite again: white, and the picture is let go with its last holder.
  const uint64_t handle = img->picture().handle;
  img->SetSprite("White");
  img->preserveAspect = false;
  Draw();
  EXPECT_TRUE(Near(At(b.x0 + 10, b.cy()), 255, 255, 255));
  EXPECT_EQ(render::RawTextures::Get(handle), nullptr);
}

TEST_F(RenderTest, TheAtlasHoldsEverySpriteNameThePartsAndPrefabsUse) {
  auto* atlas = render::SpriteAtlas::Main();
  ASSERT_NE(atlas, nullptr);
  const char* parts[] = {"n_YellowCattle", "n_CyanCattle", "n_BlackCattle",
                         "n_Cows",         "n_RedCattle",  "n_Taurus",
                         "WeiDaBiao",      "TiXian",       "Yi_TiXian",
                         "ShenHeZhong",    "LingQu",       "TaskYiLingQu",
                         "JingYan",        "YiLingQu",     "Exp",
                         "Diamond",        "Red",          "Chip",
                         "TJHC",           "Kai",          "Guan",
                         "Factory",        "Lock",         "Sparkle",
                         "Shadow",         "Ring"};
  for (const char* n : parts) EXPECT_TRUE(atlas->Contains(n)) << n;
  // Every "sprite" named by a prefab of assets/Resources.
  int named = 0;
  for (auto& f : std::filesystem::recursive_directory_iterator(std::string(IDLEFARM_SOURCE_ASSETS) +
                                                               "/Resources")) {
    if (f.path().extension() != ".json" || f.path().parent_path().filename() == "Data") continue;
    std::ifstream in(f.path());
    auto j = nlohmann::json::parse(in, nullptr, false);
    std::function<void(const nlohmann::json&)> walk = [&](const nlohmann::json& n) {
      if (n.is_object()) {
        if (auto it = n.find("sprite"); it != n.end() && it->is_string()) {
          ++named;
          EXPECT_TRUE(atlas->Contains(it->get<std::string>()))
              << it->get<std::string>() << " in " << f.path();
        }
        for (auto& [k, v] : n.items()) walk(v);
      } else if (n.is_array()) {
        for (auto& v : n) walk(v);
      }
    };
    walk(j);
  }
  EXPECT_GT(named, 10);
  // The atlas sizes images to their sprites.
  auto* rt = Node("icon", nullptr, {0, 0}, {10, 10});
  Image* img = AddImage(rt, "Diamond", Color::white());
  EXPECT_TRUE(img->SetNativeSize());
  EXPECT_EQ(rt->rect().width, atlas->Find("Diamond")->rect.width);
}

TEST_F(RenderTest, AnUnknownSpriteIsAPlainRectangleAndAWarning) {
  auto* rt = Node("x", nullptr, {0, 0}, {100, 100});
  AddImage(rt, "NoSuchSprite", {0, 1, 1, 1});
  Draw();
  EXPECT_TRUE(Near(At(270, 480), 0, 255, 255));
  EXPECT_TRUE(log.Contains("NoSuchSprite"));
}

TEST_F(RenderTest, TheHudPrefabDrawsUnderTheUiCanvas) {
  DestroyImmediate(canvas->gameObject());
  auto* ui = Instantiate(Resources::Load<GameObject>("UICanvas"));
  ASSERT_NE(ui, nullptr);
  auto* view = Instantiate(Resources::Load<GameObject>("UI/BASE_UI/GameView"),
                           ui->transform()->Find("BASE_UI"));
  ASSERT_NE(view, nullptr);
  ui->transform()->Find("StartNoNetImg")->gameObject()->SetActive(false);
  Draw();
  // The HUD leaves the middle of the screen to the farm (here the bare clear colour) …
  const Px farm = At(kW / 2, kH / 2);
  EXPECT_EQ(Count(kW / 2 - 100, kH / 2 - 100, kW / 2 + 100, kH / 2 + 100,
                  [&](Px p) { return !Near(p, farm.r, farm.g, farm.b, 6); }),
            0);
  // … and lays its counters along the top: the strip differs from the farm behind it,
  int strip = Count(0, 30, kW, 85, [&](Px p) { return !Near(p, farm.r, farm.g, farm.b, 6); });
  EXPECT_GT(strip, 1000);
  // and the diamond count ("0") is drawn in white inside its box.
  EXPECT_GT(Count(257, 45, 342, 70, [](Px p) { return p.r > 200 && p.g > 200 && p.b > 200; }), 10);
}

TEST(RenderFonts, AMissingFontIsAClearError) {
  render::FontPaths p = render::FontPaths::Default();
  p.emoji = "/nonexistent/NotoColorEmoji.ttf";
  try {
    render::RendererOptions o;
    o.fonts = p;
    render::Renderer::CreateOffscreen(64, 64, o);
    FAIL() << "no error";
  } catch (const render::RenderError& e) {
    EXPECT_NE(std::string(e.what()).find("fonts-noto-color-emoji"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("IDLEFARM_FONT_EMOJI"), std::string::npos) << e.what();
  }
}

TEST_F(RenderTest, AFrameDrawnAgainFromPreDrawnCopiesLooksTheSame) {
  // Tinted and half transparent, an emoji plain and mirrored, a sliced popup, a half bar.
  AddImage(Node("disc", nullptr, {-250, 450}, {256, 256}), "Circle", {0, 0, 1, 0.5f});
  AddImage(Node("cow", nullptr, {200, 450}, {300, 300}), "n_Cows", Color::white());
  auto* mirrored = Node("mirrored", nullptr, {200, 50}, {300, 300});
  mirrored->SetLocalScale({-1, 1, 1});
  AddImage(mirrored, "n_Cows", Color::white());
  AddImage(Node("popup", nullptr, {0, -500}, {900, 400}), "PopupBg", Color::white())->type =
      Image::Type::Sliced;
  Image* bar = AddImage(Node("bar", nullptr, {-250, 50}, {300, 60}), "Circle", {1, 1, 0, 1});
  bar->type = Image::Type::Filled;
  bar->fillMethod = Image::FillMethod::Horizontal;
  bar->SetFillAmount(0.5f);

  Draw();
  EXPECT_EQ(renderer->stats().spriteCopies, 0);  // a first sight is drawn by SDL
  const Texture2D first = *shot;
  const auto extent = Extent();
  Draw();
  EXPECT_GE(renderer->stats().spriteCopies, 13);  // everything, each slice of the popup too
  EXPECT_GE(renderer->stats().cachedSprites, 13u);

  // The same picture, but for edge pixels the copies' filtered scaling smooths.
  const int drawn = CountNonBackground(0, 0, kW, kH);
  const int unlike = PixelsUnlike(first, *shot);
  EXPECT_LT(unlike, drawn / 50) << "of " << drawn;
  const auto again = Extent();
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(again[i], extent[i], 1) << i;
  Box disc = ScreenBox({-250, 450}, {256, 256});
  EXPECT_TRUE(Near(At(disc.cx(), disc.cy()), 0, 0, 128, 6));  // still half transparent
  Box half = ScreenBox({-250, 50}, {300, 60});
  EXPECT_TRUE(IsBackground(At(half.cx() + 20, half.cy())));  // still half filled
}
