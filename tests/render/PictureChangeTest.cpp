// Drawing only what changed: a frame whose farm and UI look as before keeps the picture drawn
// last, and each kind of change (a tween, a walking animal, a new text, a tap's ripple) draws
// the new picture.
#include "RenderFixture.h"
#include "platform/engine/ParticleEffect.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

using namespace platform;
using namespace platform::render;
using namespace render_test;

namespace {

class PictureChangeTest : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    auto* camObj = GameObject::Create("Main Camera");
    camObj->SetTag("MainCamera");
    auto* cam = camObj->AddComponent<Camera>();
    cam->backgroundColor = {0.5f, 0.7f, 1.0f, 1};
    camObj->transform()->SetPosition({0, 30, -40});
    camObj->transform()->LookAt({0, 0, 0});
    auto* meadow = GameObject::Create("meadow")->AddComponent<GroundRenderer>();
    meadow->size = {400, 400};
    meadow->color = {0.3f, 0.8f, 0.3f, 1};
    panel = Node("panel", root, {0, 300}, {600, 300});
    panel->gameObject()->AddComponent<Image>()->SetColor({0.9f, 0.9f, 0.9f, 1});
    label = Node("label", panel, {0, 0}, {500, 120})->gameObject()->AddComponent<Text>();
    label->SetText("1500");
    label->SetFontSize(60);
    label->SetColor(Color::black());
    ASSERT_TRUE(Step());  // the first picture
  }
  // One engine frame, then a draw if the picture changed; whether it drew.
  bool Step() {
    Frames(1);
    return renderer->DrawFrameIfChanged();
  }
  // How many of `frames` steps drew.
  int Drawn(int frames) {
    int n = 0;
    for (int i = 0; i < frames; ++i) n += Step();
    return n;
  }
  RectTransform* panel = nullptr;
  Text* label = nullptr;
};

}  // namespace

TEST_F(PictureChangeTest, AFrameThatLooksTheSameIsNotDrawnAgain) {
  const auto before = renderer->Capture()->pixels();
  const uint64_t drawn = renderer->stats().framesDrawn;
  EXPECT_EQ(Drawn(30), 0);
  EXPECT_EQ(renderer->stats().framesDrawn, drawn);
  EXPECT_EQ(renderer->stats().unchangedFrames, 30);
  EXPECT_EQ(renderer->Capture()->pixels(), before);  // the last picture stays
  // Setting a field to the value it has is no change either.
  label->SetText("1500");
  panel->SetAnchoredPosition({0, 300});
  EXPECT_FALSE(Step());
  // Invalidate: the target lost its picture, the next frame draws it again.
  renderer->Invalidate();
  EXPECT_TRUE(Step());
  EXPECT_FALSE(Step());
}

TEST_F(PictureChangeTest, ATweenDrawsEveryFrameItMovesAndThenStops) {
  Tweens::DOAnchorPos(panel, {0, -300}, 0.2f);  // ten frames of 0.02 s
  EXPECT_GE(Drawn(10), 9);
  Drawn(2);  // the tween's last step
  EXPECT_EQ(Drawn(10), 0);
  renderer->DrawFrame();
  EXPECT_NEAR(panel->anchoredPosition().y, -300, 0.01f);
}

TEST_F(PictureChangeTest, AWalkingAnimalIsDrawnWhereItGoes) {
  auto* cow = GameObject::Create("cow");
  auto* sprite = cow->AddComponent<SpriteRenderer>();
  sprite->sprite = "n_Cows";
  sprite->height = 8;
  sprite->pose = SpriteRenderer::Pose::Walk;
  EXPECT_TRUE(Step());
  const auto first = renderer->Capture()->pixels();
  int drawn = 0;
  for (int i = 0; i < 10; ++i) {
    cow->transform()->SetPosition({i * 0.5f, 0, 0});
    drawn += Step();
  }
  EXPECT_EQ(drawn, 10);
  EXPECT_NE(renderer->Capture()->pixels(), first);
  cow->SetActive(false);  // gone from the farm: one more picture, then none
  EXPECT_TRUE(Step());
  EXPECT_FALSE(Step());
}

TEST_F(PictureChangeTest, ANewTextIsDrawn) {
  const auto before = renderer->Capture()->pixels();
  label->SetText("1501");
  EXPECT_TRUE(Step());
  EXPECT_NE(renderer->Capture()->pixels(), before);
  EXPECT_FALSE(Step());
  label->SetColor({0.8f, 0, 0, 1});
  EXPECT_TRUE(Step());
}

TEST_F(PictureChangeTest, ATapRippleIsDrawnUntilItEnds) {
  auto* fx =
      Node("ripple", root, {100, -200}, {80, 80})->gameObject()->AddComponent<ParticleEffect>();
  fx->duration = 0.3f;
  EXPECT_FALSE(Step());  // not playing: nothing to see
  fx->Play();
  EXPECT_EQ(Drawn(14), 14);  // it grows and fades every frame
  Drawn(3);                  // past its end: the picture without it
  EXPECT_FALSE(Step());
}

// Drawing only the changed boxes over the last picture gives the picture a whole frame gives:
// a herd walking and turning over the meadow, a label counting and a panel sliding over them.
TEST_F(PictureChangeTest, DrawingOnlyWhatChangedGivesTheWholeFramesPicture) {
  std::vector<GameObject*> herd;
  const char* kinds[] = {"n_Cows", "n_Taurus", "n_RedCattle"};
  for (int i = 0; i < 3; ++i) {
    auto* cow = GameObject::Create("cow");
    auto* s = cow->AddComponent<SpriteRenderer>();
    s->sprite = kinds[i];
    s->height = 6;
    s->pose = static_cast<SpriteRenderer::Pose>(i);
    herd.push_back(cow);
  }
  auto fx = GameObject::Create("sparkle")->AddComponent<ParticleEffect>();
  fx->duration = 10;
  fx->Play();
  RendererOptions o;
  o.clearColor = Color::black();
  auto whole = Renderer::CreateOffscreen(kW, kH, o);
  int partial = 0;
  for (int f = 0; f < 40; ++f) {
    for (size_t i = 0; i < herd.size(); ++i)
      herd[i]->transform()->SetPosition({-10.f + f * 0.4f + i * 6, 0, 5.f - i * 4 + f * 0.1f});
    if (f % 5 == 0) label->SetText(std::to_string(1500 + f));
    if (f == 20) Tweens::DOAnchorPos(panel, {0, -100}, 0.3f);
    Frames(1);
    renderer->DrawFrameIfChanged();
    partial += renderer->stats().partial;
    whole->DrawFrame();
    ASSERT_EQ(whole->Capture()->pixels(), renderer->Capture()->pixels()) << "frame " << f;
  }
  EXPECT_GT(partial, 20);  // most frames drew only a part
}

// A frame the window must show whole (uncovered, or drawn at every frame) is drawn from the
// same one walk that fingerprints it: the whole frame's picture, and the next frames compare
// with it as with any other — unchanged draws nothing, a change draws only its part.
TEST_F(PictureChangeTest, AWholeRedrawLeavesTheFingerprintForTheNextFrame) {
  RendererOptions o;
  o.clearColor = Color::black();
  auto whole = Renderer::CreateOffscreen(kW, kH, o);
  for (int round = 0; round < 3; ++round) {
    renderer->Invalidate();
    ASSERT_TRUE(Step());
    EXPECT_FALSE(renderer->stats().partial);
    whole->DrawFrame();
    EXPECT_EQ(whole->Capture()->pixels(), renderer->Capture()->pixels()) << "round " << round;
    EXPECT_FALSE(Step());  // nothing moved
    label->SetText(std::to_string(1600 + round));
    ASSERT_TRUE(Step());
    EXPECT_TRUE(renderer->stats().partial);  // only the label's box
    whole->DrawFrame();
    EXPECT_EQ(whole->Capture()->pixels(), renderer->Capture()->pixels()) << "round " << round;
  }
}

// A picture that stays put is drawn through SDL in its first frame and from its pre-drawn copy
// in the second (the copy is made by the walk that draws it); from the third frame on nothing
// is drawn.
TEST_F(PictureChangeTest, AStillPictureSettlesOnceItsCopyIsDrawn) {
  Node("gem", root, {-200, -500}, {180, 180})
      ->gameObject()
      ->AddComponent<Image>()
      ->SetSprite("Diamond");
  ASSERT_TRUE(Step());
  EXPECT_EQ(renderer->stats().spriteCopies, 0);
  ASSERT_TRUE(Step());
  EXPECT_EQ(renderer->stats().spriteCopies, 1);
  EXPECT_EQ(Drawn(5), 0);
}
