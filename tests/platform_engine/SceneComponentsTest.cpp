/*
 * Checks the scene components that need no drawing: animator parameters, prefab fields, material
 * emission, picking and touch gestures. The picking and tap tests project a world position through
 * the camera and then pick or press at that screen point, so no pixel has to be worked out by
 * hand. Gesture tests queue pointer input, and a frame must run before its effect is visible.
 * Input and Screen are shared state, so the fixture sets them for each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/engine/Animator.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Collider.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Material.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/SceneComponents.h"
#include "platform/engine/TouchGestures.h"
#include "support/EngineFixture.h"

using namespace platform;

namespace {

class SceneComponentsTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Input::Reset();
    // A fixed size keeps the projected points the same in every run.
    Screen::SetSize(1080, 1920);
    // Makes the component types known by name, which ReadPrefab needs.
    RegisterSceneComponents();
  }
  void TearDown() override {
    Input::Reset();
    EngineTest::TearDown();
  }
  // The farm camera: above and behind the origin, looking down at it.
  Camera* FarmCamera() {
    auto* obj = GameObject::Create("Main Camera");
    obj->SetTag("MainCamera");
    obj->transform()->SetPosition({0, 60, -60});
    obj->transform()->LookAt({0, 0, 0});
    return obj->AddComponent<Camera>();
  }
  // The default cube reaches two units from its centre along each axis, the figure the hit-point
  // check relies on.
  GameObject* Box(const char* name, Vector3 at, Vector3 size = {4, 4, 4}) {
    auto* obj = GameObject::Create(name);
    obj->transform()->SetPosition(at);
    obj->AddComponent<BoxCollider>()->size = size;
    return obj;
  }
  Vector2 ScreenOf(Camera* cam, Vector3 world) {
    Vector3 s = cam->WorldToScreenPoint(world);
    return {s.x, s.y};
  }
};

// A misspelt name is not added by setting it; it only earns a warning. A trigger is used up by the
// first ConsumeTrigger, so the second finds nothing.
TEST_F(SceneComponentsTest, AnimatorKeepsDeclaredParametersAndWarnsOfOthers) {
  auto* a = GameObject::Create("Cow")->AddComponent<Animator>();
  a->AddParameter("isStand", Animator::ParameterType::Bool);
  a->AddParameter("hit", Animator::ParameterType::Trigger);
  a->SetBool("isStand", true);
  EXPECT_TRUE(a->GetBool("isStand"));
  a->SetBool("isStnad", true);
  EXPECT_FALSE(a->HasParameter("isStnad"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "isStnad"));
  a->SetTrigger("hit");
  EXPECT_TRUE(a->ConsumeTrigger("hit"));
  EXPECT_FALSE(a->ConsumeTrigger("hit"));
}

TEST_F(SceneComponentsTest, PrefabFieldsDeclareParametersMaterialAndColliders) {
  GameObject* t = ReadPrefab(R"({ "name": "Cow", "components": [
      { "type": "Animator", "bools": ["isStand", "isEat"] },
      { "type": "MeshRenderer", "emission": [1, 0, 1, 1], "keywords": ["_EMISSION"] },
      { "type": "BoxCollider", "center": [0, 1, 0], "size": [2, 2, 3] } ] })",
                             "Cow.json");
  // Checked on a copy, so the fields must survive both the reading and the copying. Further down,
  // "bool" in place of "bools" shows that a misspelt field is an error, not ignored.
  GameObject* cow = Instantiate(t);
  ASSERT_TRUE(cow->GetComponent<Animator>()->HasParameter("isEat"));
  EXPECT_EQ(cow->GetComponent<MeshRenderer>()->material.emission(), (Color{1, 0, 1, 1}));
  EXPECT_EQ(cow->GetComponent<BoxCollider>()->size, (Vector3{2, 2, 3}));
  EXPECT_THROW(
      ReadPrefab(R"({ "name": "X", "components": [ { "type": "Animator", "bool": [] } ] })",
                 "X.json"),
      PrefabError);
}

TEST_F(SceneComponentsTest, MaterialEmissionFollowsItsKeyword) {
  Material m;
  m.SetColor(Material::kEmissionColor, {0.5f, 0, 0.5f, 1});
  EXPECT_EQ(m.emission(), Color::black());
  m.EnableKeyword(Material::kEmissionKeyword);
  // Enabled twice but disabled once below: a keyword is either on or off, not counted.
  m.EnableKeyword(Material::kEmissionKeyword);
  EXPECT_EQ(m.emission(), (Color{0.5f, 0, 0.5f, 1}));
  m.DisableKeyword(Material::kEmissionKeyword);
  EXPECT_FALSE(m.IsKeywordEnabled(Material::kEmissionKeyword));
}

TEST_F(SceneComponentsTest, PickingFindsTheNearestActiveColliderUnderThePoint) {
  Camera* cam = FarmCamera();
  GameObject* far = Box("Far", {0, 0, 10});
  GameObject* near = Box("Near", {0, 0, -10});
  // Both lie on one line of sight from the camera: the nearer one wins.
  Vector3 dir = (near->transform()->position() - cam->transform()->position()).normalized();
  // The near cube is about 78 units from the camera (60 down, 50 forward), so 110 along the same
  // direction lies behind it.
  far->transform()->SetPosition(cam->transform()->position() + dir * 110);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Pick(*cam, ScreenOf(cam, near->transform()->position()), hit));
  EXPECT_EQ(hit.gameObject, near);
  // Where the ray enters the cube: on its surface, two units from its centre on some axis.
  Vector3 local = hit.point - Vector3{0, 0, -10};
  EXPECT_NEAR(std::max({std::fabs(local.x), std::fabs(local.y), std::fabs(local.z)}), 2, 1e-3);
  EXPECT_NEAR(Vector3::Distance(hit.point, cam->transform()->position()), hit.distance, 1e-3);
  // Both centres project to the same point, so the near cube would win again if inactive colliders
  // were still considered.
  near->SetActive(false);
  ASSERT_TRUE(Physics::Pick(*cam, ScreenOf(cam, far->transform()->position()), hit));
  EXPECT_EQ(hit.gameObject, far);
  EXPECT_FALSE(Physics::Pick(*cam, {5, 5}, hit));
}

TEST_F(SceneComponentsTest, APickFollowsTheObjectsTurnAndScale) {
  Camera* cam = FarmCamera();
  GameObject* fence = Box("Fence", {0, 0, 0}, {20, 2, 1});  // long along its own x
  RaycastHit hit;
  // The point x = 8 is inside the fence's half length of 10. After the quarter turn only the half
  // thickness of 0.5 lies along x, so the ray misses. Scaling local z by 20 makes that thickness
  // 20, and x = 8 is covered again.
  Vector2 beside = ScreenOf(cam, {8, 0, 0});
  EXPECT_TRUE(Physics::Pick(*cam, beside, hit));
  fence->transform()->SetEulerAngles({0, 90, 0});  // now long along z
  EXPECT_FALSE(Physics::Pick(*cam, beside, hit));
  fence->transform()->SetLocalScale({1, 1, 20});  // and wide again
  EXPECT_TRUE(Physics::Pick(*cam, beside, hit));
}

class GestureTest : public SceneComponentsTest {
 protected:
  void SetUp() override {
    SceneComponentsTest::SetUp();
    gestures = TouchGestures::Ensure();
    gestures->onDrag.Add([this](const DragGesture& d) { drags.push_back(d); });
    gestures->onSimpleTap.Add([this](const TapGesture& t) { taps.push_back(t); });
  }
  // Each helper queues one event and runs one frame, so a press, a move and a release never share
  // a frame.
  void Press(Vector2 p) {
    Input::QueuePointerDown(p);
    Frames(1);
  }
  void MoveTo(Vector2 p) {
    Input::QueuePointerMove(p);
    Frames(1);
  }
  void Release(Vector2 p) {
    Input::QueuePointerUp(p);
    Frames(1);
  }
  TouchGestures* gestures = nullptr;
  std::vector<DragGesture> drags;
  std::vector<TapGesture> taps;
};

// The wobble is 5 pixels long (4 across, 3 up) and stays within what a tap allows.
TEST_F(GestureTest, ATapReportsTheObjectPickedUnderIt) {
  Camera* cam = FarmCamera();
  GameObject* cow = Box("Cow", {5, 0, 5});
  Vector2 at = ScreenOf(cam, {5, 0, 5});
  Press(at);
  MoveTo(at + Vector2{4, 3});  // a wobble, not a drag
  Release(at + Vector2{4, 3});
  ASSERT_EQ(taps.size(), 1u);
  EXPECT_EQ(taps[0].pickedObject, cow);
  EXPECT_TRUE(drags.empty());
  Press({3, 3});
  Release({3, 3});
  ASSERT_EQ(taps.size(), 2u);
  EXPECT_EQ(taps[1].pickedObject, nullptr) << "taps on nothing are reported too";
}

TEST_F(GestureTest, ADragReportsItsPixelDeltasAndIsNoTap) {
  Press({100, 100});
  MoveTo({120, 100});
  MoveTo({120, 100});  // no movement, no report
  MoveTo({150, 80});
  Release({150, 80});
  // Four events after the press give two reports. Each delta runs from the previous position: 120
  // to 150 is 30 and 100 to 80 is -20. The first holds the full 20 pixels, with nothing taken off
  // for the tap allowance.
  ASSERT_EQ(drags.size(), 2u);
  EXPECT_EQ(drags[0].delta, (Vector2{20, 0}));
  EXPECT_EQ(drags[1].delta, (Vector2{30, -20}));
  EXPECT_EQ(drags[1].touchCount, 1);
  EXPECT_TRUE(taps.empty());
}

}  // namespace
