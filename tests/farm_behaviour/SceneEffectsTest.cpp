/*
 * Checks small scene effects and the camera projections against values worked out by hand. Each
 * test puts a component on a fresh object, advances the engine in frames of 0.02 s and reads the
 * resulting transform, material or play count. The billboard and projection tests also need a
 * camera tagged as the main one, which MainCamera() supplies.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "farm/camera/CameraUtils.h"
#include "farm/camera/LookAtCamera.h"
#include "farm/camera/SceneEffects.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "state/Global.h"
#include "support/EngineFixture.h"

using namespace game;
using platform::GameObject;
using platform::Vector3;

namespace {

class SceneEffectsTest : public testing_support::EngineTest {
 protected:
  platform::Camera* MainCamera() {
    auto* obj = GameObject::Create("Main Camera");
    obj->SetTag("MainCamera");
    obj->transform()->SetPosition({40.7f, 133.2f, 91.4f - 150});
    obj->transform()->SetEulerAngles({50, 0, 0});
    return obj->AddComponent<platform::Camera>();
  }
};

TEST_F(SceneEffectsTest, AutoRotateSpinsAboutItsAxisAtItsSpeed) {
  auto* obj = GameObject::Create("Coin");
  auto* r = obj->AddComponent<AutoRotate>();
  r->axisType = AutoRotate::AxisType::Right;
  Frames(50);  // one second at -50 degrees per second
  EXPECT_EQ(r->axis, Vector3::right());
  const Vector3 up = obj->transform()->up();
  // The y part of a unit up vector is the cosine of its tilt, so acos gives the angle turned,
  // without its sign. One frame turns 1 degree, which the tolerance of 1.5 covers.
  EXPECT_NEAR(std::acos(up.y) * platform::math::kRad2Deg, 50, 1.5f);
  r->isRotate = false;
  const Vector3 held = obj->transform()->up();
  Frames(10);
  EXPECT_EQ(obj->transform()->up(), held);
}

TEST_F(SceneEffectsTest, GlintingSweepsTheEmissionBetweenItsBrightnessesUntilStopped) {
  auto* obj = GameObject::Create("Gift");
  auto* mesh = obj->AddComponent<platform::MeshRenderer>();
  auto* g = obj->AddComponent<Glinting>();
  // Both start at the far end of the range, so the first sample can replace them.
  float lo = 1, hi = 0;
  for (int i = 0; i < 150; ++i) {  // three seconds: three sweeps up and down at rate 1
    Frames(1);
    lo = std::min(lo, g->brightness());
    hi = std::max(hi, g->brightness());
  }
  EXPECT_TRUE(mesh->material.IsKeywordEnabled("_EMISSION"));
  EXPECT_NEAR(lo, 0, 0.02f);
  EXPECT_NEAR(hi, 0.5f, 0.02f);
  // Magenta at the current brightness.
  const platform::Color c = mesh->material.GetColor("_EmissionColor");
  EXPECT_NEAR(c.r, g->brightness(), 0.02f);
  EXPECT_NEAR(c.g, 0, 1e-4);
  // Stopping switches the emission off and also freezes the brightness where it was.
  g->StopGlinting();
  EXPECT_FALSE(mesh->material.IsKeywordEnabled("_EMISSION"));
  const float held = g->brightness();
  Frames(10);
  EXPECT_EQ(g->brightness(), held);
}

TEST_F(SceneEffectsTest, FXAnimationPlaysAfterItsDelayOnceOrOverAndOver) {
  for (bool loop : {false, true}) {
    auto* obj = GameObject::Create("Fx");
    auto* fx = obj->AddComponent<platform::ParticleEffect>();
    auto* anim = obj->AddComponent<FXAnimation>();
    anim->Loop = loop;
    anim->Delay = 0.5f;
    anim->LoopDelay = 1;
    Frames(20);
    EXPECT_EQ(fx->playCount(), 0);
    Frames(10);
    EXPECT_EQ(fx->playCount(), 1);
    // This brings the clock to 131 frames, or 2.62 s. With a delay of 0.5 s and a loop delay of 1
    // s, plays fall at 0.5, 1.5 and 2.5 s: three when looping, one otherwise.
    Frames(101);
    EXPECT_EQ(fx->playCount(), loop ? 3 : 1);
  }
}

TEST_F(SceneEffectsTest, BillboardsFaceTheWayTheCameraLooks) {
  platform::Camera* cam = MainCamera();
  auto* bar = GameObject::Create("TimeUI");
  auto* look = bar->AddComponent<LookAtCamera>();
  Frames(1);
  // The bar copies the camera's direction instead of pointing at its position, so it lies parallel
  // to the view plane wherever it stands.
  EXPECT_NEAR(Vector3::Distance(bar->transform()->forward(), cam->transform()->forward()), 0, 1e-3);
  look->reverFace = true;
  Frames(1);
  EXPECT_NEAR(Vector3::Distance(bar->transform()->forward(), -cam->transform()->forward()), 0,
              1e-3);
}

TEST_F(SceneEffectsTest, ProjectionsPlaceFarmPointsOnTheOverlayAndTellWhatIsInView) {
  platform::Screen::SetSize(1080, 1920);
  platform::Camera* cam = MainCamera();
  // A point on the view axis projects to the middle of the screen, here (540, 960), whatever the
  // camera's tilt or field of view.
  const Vector3 ahead = cam->transform()->position() + cam->transform()->forward() * 100;
  // No UI camera: the overlay's world units are the screen's pixels.
  const Vector3 ui = CameraUtils::CameraObjW2U(ahead);
  EXPECT_NEAR(ui.x, 540, 0.5f);
  EXPECT_NEAR(ui.y, 960, 0.5f);
  EXPECT_TRUE(CameraUtils::IsInView(ahead));
  // A point straight behind the camera would also project to the middle, so the depth has to be
  // tested as well.
  EXPECT_FALSE(CameraUtils::IsInView(cam->transform()->position() - cam->transform()->forward()));
  EXPECT_FALSE(CameraUtils::IsInView(ahead + cam->transform()->right() * 500));
}

}  // namespace
