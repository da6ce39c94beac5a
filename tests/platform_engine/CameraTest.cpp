#include <gtest/gtest.h>

#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "support/EngineFixture.h"

using namespace platform;

namespace {

class CameraTest : public testing_support::EngineTest {};

TEST_F(CameraTest, ProjectsWorldPointsToTheScreenAndBack) {
  Screen::SetSize(1080, 1920);
  auto* obj = GameObject::Create("Main Camera");
  obj->SetTag("MainCamera");
  auto* cam = obj->AddComponent<Camera>();
  EXPECT_EQ(Camera::main(), cam);
  // Seen from above and behind, as the farm camera looks at the ground.
  obj->transform()->SetPosition({40.7f, 133.2f, 91.4f - 150});
  obj->transform()->SetEulerAngles({45, 0, 0});
  Vector3 ahead = obj->transform()->position() + obj->transform()->forward() * 100;
  Vector3 s = cam->WorldToScreenPoint(ahead);
  EXPECT_NEAR(s.x, 540, 0.5);
  EXPECT_NEAR(s.y, 960, 0.5);
  EXPECT_NEAR(s.z, 100, 1e-3);
  for (Vector3 world : {Vector3{0, 0, 0}, Vector3{60, 5, 20}, Vector3{10, 0, -30}}) {
    Vector3 sp = cam->WorldToScreenPoint(world);
    Vector3 back = cam->ScreenToWorldPoint(sp);
    EXPECT_NEAR(Vector3::Distance(back, world), 0, 1e-2);
    Ray r = cam->ScreenPointToRay(sp);
    EXPECT_NEAR(Vector3::Distance(r.GetPoint(Vector3::Distance(r.origin, world)), world), 0, 1e-2);
  }
  // Points to the right of the view land right of the centre; higher ones land higher.
  EXPECT_GT(cam->WorldToScreenPoint(ahead + obj->transform()->right() * 10).x, 540);
  EXPECT_GT(cam->WorldToScreenPoint(ahead + obj->transform()->up() * 10).y, 960);
}

}  // namespace
