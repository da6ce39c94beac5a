// The farm through its camera: ground pieces on the X–Z plane, billboards standing on their
// objects, poses and growth stages, sparkles, and the UI drawn over it all.
#include "RenderFixture.h"
#include "platform/engine/ParticleEffect.h"
#include "platform/ui/Image.h"

using namespace platform;
using namespace platform::render;
using namespace render_test;

namespace {

// RenderTest with a farm camera added. Its black background gives way to the sky colour here, so
// Extent and CountNonBackground, which look for near-black, cannot pick out what was drawn; these
// tests count what is not Sky instead.
class SceneTest : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    auto* camObj = GameObject::Create("Main Camera");
    camObj->SetTag("MainCamera");
    cam = camObj->AddComponent<Camera>();
    cam->backgroundColor = {0.5f, 0.7f, 1.0f, 1};
    // The position comes before LookAt, which aims from wherever the camera stands. From 50 units
    // away (30 up, 40 back) it looks about 37 degrees down, with the world origin in mid-screen.
    camObj->transform()->SetPosition({0, 30, -40});
    camObj->transform()->LookAt({0, 0, 0});
  }
  GameObject* Ground(const std::string& name, Vector3 pos, Vector2 size, Color c) {
    auto* g = GameObject::Create(name);
    g->transform()->SetPosition(pos);
    auto* gr = g->AddComponent<GroundRenderer>();
    gr->size = size;
    gr->color = c;
    return g;
  }
  // The sprite's name also names the object, and `height` is in world units. The shadow stays at
  // its default, so a test that measures the picture alone must turn it off.
  SpriteRenderer* Billboard(const std::string& sprite, Vector3 pos, float height) {
    auto* g = GameObject::Create(sprite);
    g->transform()->SetPosition(pos);
    auto* s = g->AddComponent<SpriteRenderer>();
    s->sprite = sprite;
    s->height = height;
    return s;
  }
  struct ScreenPoint {
    float x, y;  // from the top-left
  };
  // Camera screen points count y up from the bottom, captured pixels count it down from the top: a
  // point at s.y = 830 is at row 960 - 830 = 130. Depth is dropped, so a point behind the camera
  // is not told apart.
  ScreenPoint Project(Vector3 w) const {
    Vector3 s = cam->WorldToScreenPoint(w);
    return {s.x, kH - s.y};
  }
  Camera* cam = nullptr;
};

// The background set in SetUp as bytes: 0.5, 0.7 and 1.0 times 255 are 127.5, 178.5 and 255.
// Change both together; the tolerance of 3 only allows for rounding.
bool Sky(Px p) {
  return Near(p, 128, 179, 255, 3);
}

}  // namespace

TEST_F(SceneTest, TheCameraClearsToItsBackgroundAndTheGroundCoversTheLowerScreen) {
  Draw();
  EXPECT_TRUE(Sky(At(10, 10)));
  // Sky at the bottom while the scene is empty, so the green found there later can only come from
  // the meadow.
  EXPECT_TRUE(Sky(At(kW / 2, kH - 10)));
  Ground("meadow", {0, 0, 0}, {400, 400}, {0, 1, 0, 1});
  Draw();
  // The meadow reaches under the camera (clipped at its near plane) and up to the horizon.
  EXPECT_TRUE(Near(At(kW / 2, kH - 10), 0, 255, 0));
  EXPECT_TRUE(Near(At(10, kH - 10), 0, 255, 0));
  EXPECT_TRUE(Sky(At(kW / 2, 5)));
}

TEST_F(SceneTest, LandsLookLockedOrUnlocked) {
  auto* land = Ground("land", {0, 0, 0}, {20, 20}, {0.66f, 0.44f, 0.26f, 1});
  auto* gr = land->GetComponent<GroundRenderer>();
  gr->look = GroundRenderer::Look::Land;
  Draw();
  auto c = Project({0, 0, 0});
  // The land's colour in bytes is about (168, 112, 66), in the middle of these limits.
  EXPECT_GT(
      Count(0, 0, kW, kH, [](Px p) { return p.r > 120 && p.g > 80 && p.g < 130 && p.b < 80; }),
      2000);
  EXPECT_FALSE(Sky(At(static_cast<int>(c.x), static_cast<int>(c.y))));
  gr->locked = true;
  Draw();
  // Greyed, with the lock's gold in the middle.
  EXPECT_GT(Count(0, 0, kW, kH, [](Px p) { return Near(p, 143, 148, 140, 6); }), 2000);
  EXPECT_GT(
      Count(static_cast<int>(c.x) - 40, static_cast<int>(c.y) - 40, static_cast<int>(c.x) + 40,
            static_cast<int>(c.y) + 40, [](Px p) { return p.r > 200 && p.g > 150 && p.b < 90; }),
      50);
}

TEST_F(SceneTest, ABillboardStandsOnItsObjectAndCalvesAreSmaller) {
  SpriteRenderer* cow = Billboard("n_Cows", {0, 0, 0}, 10);
  cow->shadow = false;
  Draw();
  auto foot = Project({0, 0, 0});
  auto head = Project({0, 10, 0});
  auto notSky = [&](int x0, int y0, int x1, int y1) {
    return Count(x0, y0, x1, y1, [](Px p) { return !Sky(p); });
  };
  // Bounding box of what is not sky.
  int x0 = kW, y0 = kH, x1 = 0, y1 = 0;
  // Here x1 and y1 are the last pixels found, not one past them as in Extent. If nothing is drawn
  // they stay 0 and the checks on the foot point fail.
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x)
      if (!Sky(At(x, y)))
        x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
  EXPECT_NEAR(y1, foot.y, 8);               // standing on its point
  EXPECT_NEAR((x0 + x1) / 2.f, foot.x, 8);  // centred on it
  const int grownHeight = y1 - y0;
  EXPECT_NEAR(grownHeight, foot.y - head.y, 0.25f * (foot.y - head.y));  // about 10 units tall
  EXPECT_GT(notSky(x0, y0, x1, y1), 500);

  cow->stage = SpriteRenderer::Stage::Calf;
  Draw();
  int cy0 = kH, cy1 = 0;
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x)
      if (!Sky(At(x, y))) cy0 = std::min(cy0, y), cy1 = std::max(cy1, y);
  // Both stages stand on the same point, so perspective cancels out and the ratio of pixel heights
  // is the scale itself.
  EXPECT_NEAR(cy1 - cy0, grownHeight * cow->calfScale, grownHeight * 0.12f);
}

TEST_F(SceneTest, FarBillboardsAreDrawnBehindNearOnesAndPosesMove) {
  SpriteRenderer* far = Billboard("White", {0, 0, 10}, 10);
  far->color = {1, 0, 0, 1};
  far->shadow = false;
  SpriteRenderer* near = Billboard("White", {0, 0, -5}, 4);
  near->color = {0, 0, 1, 1};
  near->shadow = false;
  Draw();
  // One unit above the foot of a picture 4 units high, so the sample is clear of its edges.
  auto p = Project({0, 1, -5});
  EXPECT_TRUE(Near(At(static_cast<int>(p.x), static_cast<int>(p.y)), 0, 0, 255));
  EXPECT_GT(Count(0, 0, kW, kH, [](Px q) { return Near(q, 255, 0, 0); }), 500);

  // Walking bobs: the picture moves from frame to frame while its object stays.
  near->gameObject()->SetActive(false);
  far->pose = SpriteRenderer::Pose::Walk;
  Draw();
  // A copy, because each Draw replaces `shot`.
  auto first = shot->pixels();
  bool moved = false;
  // One frame's step may be too small to change a pixel, so up to ten frames are tried, stopping
  // at the first difference.
  for (int i = 0; i < 10 && !moved; ++i) {
    Draw();
    moved = shot->pixels() != first;
  }
  EXPECT_TRUE(moved);
}

TEST_F(SceneTest, TurnedAndMirroredBillboardsLookTheSameFromTheirPreDrawnCopies) {
  Ground("meadow", {0, 0, 0}, {400, 400}, {0, 1, 0, 1});
  SpriteRenderer* eating = Billboard("n_Cows", {-6, 0, 0}, 10);
  eating->pose = SpriteRenderer::Pose::Eat;  // dips forward: a turned picture
  SpriteRenderer* mirrored = Billboard("n_Cows", {6, 0, 0}, 10);
  mirrored->flipX = true;
  Draw();
  const Texture2D first = *shot;
  // A copy is used only when the same draw repeats in a later frame. An engine frame here could
  // change the eating cow's angle, and with it the draw.
  renderer->DrawFrame();  // no engine frame between: the same poses
  shot = renderer->Capture();
  EXPECT_GE(renderer->stats().spriteCopies, 4);  // two animals, two shadows
  // Shadows count too, being neither plain green nor sky.
  const int animals = Count(0, 0, kW, kH, [](Px p) { return !Near(p, 0, 255, 0) && !Sky(p); });
  EXPECT_GT(animals, 1000);
  const int unlike = PixelsUnlike(first, *shot);
  EXPECT_LT(unlike, animals / 25) << "of " << animals;
}

TEST_F(SceneTest, PlayingEffectsSparkleAndStop) {
  auto* g = GameObject::Create("fx");
  auto* fx = g->AddComponent<ParticleEffect>();
  fx->duration = 0.5f;
  Draw();
  // The picture before Play is the baseline that the last check must match exactly, so nothing
  // else in the scene may move.
  const auto before = shot->pixels();
  fx->Play();
  Draw();
  int sparkle = Count(0, 0, kW, kH, [](Px p) { return p.r > 200 && p.g > 170 && p.b < 120; });
  EXPECT_GT(sparkle, 20);
  // 40 frames outlast the 0.5 seconds only if each advances at least 12.5 ms.
  Frames(40);  // past its duration
  renderer->DrawFrame();
  EXPECT_EQ(renderer->Capture()->pixels(), before);
}

TEST_F(SceneTest, TheUiIsDrawnOverTheFarmAndUiCamerasDrawNoFarm) {
  Ground("meadow", {0, 0, 0}, {400, 400}, {0, 1, 0, 1});
  // A camera under the canvas (the UI camera of UICanvas) does not draw the farm again.
  auto* uiCam = GameObject::Create("UICamera", root)->AddComponent<Camera>();
  uiCam->depth = 10;
  // Magenta appears nowhere else in the scene, so a single such pixel at the end would show that
  // this camera had cleared the screen.
  uiCam->backgroundColor = {1, 0, 1, 1};
  auto* rt = Node("panel", nullptr, {0, -700}, {400, 200});
  rt->gameObject()->AddComponent<Image>()->SetColor({1, 0, 0, 1});
  Draw();
  // The panel's centre: 700 reference units below the middle is 350 pixels at half size, so row
  // 480 + 350 = 830, which is kH - 130.
  EXPECT_TRUE(Near(At(kW / 2, kH - 130), 255, 0, 0));
  EXPECT_TRUE(Near(At(20, kH - 10), 0, 255, 0));
  EXPECT_EQ(Count(0, 0, kW, kH, [](Px p) { return Near(p, 255, 0, 255, 4); }), 0);
}
