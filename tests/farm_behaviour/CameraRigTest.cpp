/*
 * Drives the farm camera with simulated touches and checks where the rig ends up and what a tap
 * selects. SetUp builds a tagged main camera, the rig with its pan bounds and callbacks, and a cow
 * with a collider; the callbacks write into selected and interactions, which the tests read back.
 * Input enters through TapAt and Drag, or straight through OnDrag, and time passes in frames, 50
 * to the second. Other tests switch gestures off, cover the screen with UI images, or let the
 * follow component move the rig.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "farm/camera/CameraFollow.h"
#include "farm/camera/CameraTouchController.h"
#include "farm/select/SelectItem.h"
#include "platform/engine/Collider.h"
#include "platform/ui/Image.h"
#include "platform_ui/UiFixture.h"
#include "state/Global.h"

using namespace game;
using platform::GameObject;
using platform::Vector2;
using platform::Vector3;

namespace {

class CameraRigTest : public testing_support::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    auto* camObj = GameObject::Create("Main Camera");
    camObj->SetTag("MainCamera");
    camObj->transform()->SetPosition({0, 60, -60});
    camObj->transform()->LookAt({0, 0, 0});
    cam = camObj->AddComponent<platform::Camera>();
    cam->fieldOfView = 60;
    auto* fx = GameObject::Create("Fx");
    fxEffect = fx->AddComponent<platform::ParticleEffect>();
    auto* rigObj = GameObject::Create("Rig");
    // Kept inactive while the bounds, effect path and callbacks are filled in, so that the
    // component does not go live with half of its settings.
    rigObj->SetActive(false);
    rig = rigObj->AddComponent<CameraTouchController>();
    rig->_LeftMin = -20;
    rig->_RightMax = 20;
    rig->_TopMin = -30;
    rig->_TopMax = 10;
    rig->fxPath = "Fx";
    rig->onSelect = [this](SelectType t, GameObject* obj) { selected.emplace_back(t, obj); };
    rig->onInteraction = [this] { ++interactions; };
    rigObj->SetActive(true);
    Frames(1);
    cow = GameObject::Create("Cow");
    cow->transform()->SetPosition({5, 0, 5});
    cow->AddComponent<SelectItem>()->selectType = SelectType::Animal;
    // The collider sits on a child while the SelectItem is on the cow itself, so a hit has to be
    // traced up to the parent.
    auto* body = GameObject::Create("Body", cow->transform());
    body->AddComponent<platform::BoxCollider>()->size = {4, 4, 4};
  }
  void TearDown() override {
    // This flag lives in a global that outlasts the test; left true, it would change how later
    // tests treat taps on the UI.
    Global::Inst()->IsInitAnimals = false;
    UiTest::TearDown();
  }
  // Projects through the live camera, so taps still land on the cow after the rig has changed the
  // field of view.
  Vector2 CowOnScreen() const {
    Vector3 s = cam->WorldToScreenPoint(cow->transform()->position());
    return {s.x, s.y};
  }
  void TapAt(Vector2 p) {
    Press(p);
    Release(p);
  }
  void Drag(Vector2 from, Vector2 by) {
    Press(from);
    MoveTo(from + by);
    Release(from + by);
  }
  Vector3 RigAt() const { return rig->transform()->position(); }

  platform::Camera* cam = nullptr;
  platform::ParticleEffect* fxEffect = nullptr;
  CameraTouchController* rig = nullptr;
  GameObject* cow = nullptr;
  std::vector<std::pair<SelectType, GameObject*>> selected;
  int interactions = 0;
};

TEST_F(CameraRigTest, StartsWithItsFieldOfViewAFollowModeOffAndThePeriodicEffect) {
  EXPECT_EQ(CameraTouchController::Inst(), rig);
  EXPECT_FLOAT_EQ(cam->fieldOfView, 75);
  ASSERT_NE(rig->cameraFollow(), nullptr);
  EXPECT_FALSE(rig->cameraFollow()->enabled());
  rig->ChangeCameraFollowState(true);
  EXPECT_TRUE(rig->cameraFollow()->enabled());
  // 252 frames are 5.04 s: one five-second period plus two frames of slack. The next 250 frames
  // bring exactly one more play.
  Frames(5 * 50 + 2);
  EXPECT_EQ(fxEffect->playCount(), 1);
  Frames(5 * 50);
  EXPECT_EQ(fxEffect->playCount(), 2);
}

TEST_F(CameraRigTest, DragsPanTheRigAndStopAtEachBoundOnItsOwnAxis) {
  // Sideways, 540 pixels move the rig 5 units, so -216 pixels give +2: x goes from 10 to 12.
  // Vertically, 960 pixels give 5 units, so z would go from 8 to 13 but stops at 10. In the third
  // case x would reach -23 and stops at -20. Height is untouched.
  struct Case {
    Vector3 start;
    Vector2 by;  // pixels
    Vector3 end;
  } cases[] = {
      {{0, 0, 0}, {540, 0}, {-5, 0, 0}},        // half the width: half the speed
      {{0, 0, 0}, {0, -960}, {0, 0, 5}},        // down the screen: forward
      {{-18, 3, 0}, {540, -960}, {-20, 3, 5}},  // x stops at its bound, z goes on
      {{10, 0, 8}, {-216, -960}, {12, 0, 10}},  // z stops, x goes on
  };
  for (const Case& c : cases) {
    rig->transform()->SetPosition(c.start);
    Drag({300, 900}, c.by);
    EXPECT_NEAR(Vector3::Distance(RigAt(), c.end), 0, 1e-3)
        << RigAt().x << "," << RigAt().y << "," << RigAt().z;
  }
  EXPECT_TRUE(selected.empty()) << "a drag is no tap";
  const Vector3 before = RigAt();
  rig->OnDrag({{300, 900}, {500, 500}, 2});  // two fingers
  EXPECT_EQ(RigAt(), before);
  EXPECT_GT(interactions, 0);
}

TEST_F(CameraRigTest, ATapSelectsThePickedObjectAndLocksTapsForASecond) {
  TapAt(CowOnScreen());
  ASSERT_EQ(selected.size(), 1u);
  EXPECT_EQ(selected[0].first, SelectType::Animal);
  EXPECT_EQ(selected[0].second, cow) << "the selectable above the collider that was hit";
  EXPECT_TRUE(rig->isClick);
  TapAt(CowOnScreen());
  EXPECT_EQ(selected.size(), 1u) << "within the second";
  Frames(50);
  EXPECT_FALSE(rig->isClick);
  TapAt(CowOnScreen());
  EXPECT_EQ(selected.size(), 2u);
  // Waits out the lock of the previous tap; otherwise the check after the next one could not tell
  // an old lock from a new one.
  Frames(50);
  TapAt({5, 5});  // nothing there: ignored, and it locks nothing
  EXPECT_FALSE(rig->isClick);
  // One per tap: the locked tap and the tap on nothing count as interactions too.
  EXPECT_EQ(interactions, 4);
}

TEST_F(CameraRigTest, TapsOnTheUiNeverReachTheFarm) {
  auto* panel = Node("panel", root, {0, 0}, {1080, 1920})->gameObject();
  panel->AddComponent<platform::Image>();
  Frames(1);
  TapAt(CowOnScreen());  // during the first loading: ignored outright
  EXPECT_TRUE(selected.empty());
  EXPECT_FALSE(rig->isClick);
  Global::Inst()->IsInitAnimals = true;
  TapAt(CowOnScreen());  // afterwards: it takes the lock but still selects nothing
  EXPECT_TRUE(selected.empty());
  EXPECT_TRUE(rig->isClick);
  Frames(50);
  // The same tap with the panel gone now selects, which shows that the panel was what held it
  // back.
  panel->SetActive(false);
  TapAt(CowOnScreen());
  EXPECT_EQ(selected.size(), 1u);
}

TEST_F(CameraRigTest, ADragThatBeganOnAPanelLeavesTheFarmWhereItIs) {
  // Centred 240 pixels left of the middle of a 1080-pixel screen, the list spans x from 0 to 600.
  // The first drag starts on it and ends beside it; the second starts beside it and ends on it.
  // The starting point decides.
  auto* list = Node("list", root, {-240, 0}, {600, 1920})->gameObject();
  list->AddComponent<platform::Image>();
  Frames(1);
  Drag({300, 900}, {540, -400});  // on the list: it scrolls the list, not the farm
  EXPECT_EQ(RigAt(), (Vector3{0, 0, 0}));
  Drag({900, 900}, {-540, 0});  // beside it: the farm pans
  EXPECT_NE(RigAt(), (Vector3{0, 0, 0}));
}

TEST_F(CameraRigTest, SwitchedOffGesturesNeitherPanNorSelect) {
  rig->SetCameraMoveEnable(false);
  Drag({300, 900}, {540, 0});
  TapAt(CowOnScreen());
  EXPECT_EQ(RigAt(), (Vector3{0, 0, 0}));
  EXPECT_TRUE(selected.empty());
  // The tap that follows works without any wait, so the one made while gestures were off left no
  // lock behind.
  rig->SetCameraMoveEnable(true);
  TapAt(CowOnScreen());
  EXPECT_EQ(selected.size(), 1u);
}

TEST_F(CameraRigTest, FollowModeArrivesOnceButNeverInTestMode) {
  auto* head = GameObject::Create("Head");
  head->transform()->SetPosition({10, 0, 10});
  CameraFollow* follow = rig->cameraFollow();
  follow->SetEnabled(true);
  int calls = 0;
  follow->SetTarget(head->transform());
  follow->SetCallBack([&] { ++calls; });
  Frames(200);
  EXPECT_TRUE(follow->isComplete);
  EXPECT_EQ(calls, 1);
  EXPECT_LT(Vector3::Distance(RigAt(), Vector3{10, 0, 10} + follow->offset), 1.f);
  // Complete: it stays put even when the head moves, until told to follow again.
  head->transform()->SetPosition({-10, 0, 0});
  const Vector3 held = RigAt();
  Frames(20);
  EXPECT_EQ(RigAt(), held);

  // In test mode the follow keeps closing in, here to within 0.01 units, without completing or
  // calling back, so calls stays at 1 from the first run.
  follow->isTest = true;
  follow->SetTarget(head->transform());
  follow->SetCallBack([&] { ++calls; });
  Frames(400);
  EXPECT_FALSE(follow->isComplete);
  EXPECT_EQ(calls, 1);
  EXPECT_LT(Vector3::Distance(RigAt(), Vector3{-10, 0, 0} + follow->offset), 0.01f);
}

}  // namespace
