/*
 * Glides the rig towards its followed node in LateUpdate until it arrives, then stays idle until
 * SetTarget clears the completion, unless isTest is set.
 */
#include "farm/camera/CameraFollow.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Time.h"

namespace game {

using platform::Vector3;

void CameraFollow::SetTarget(platform::Transform* node) {
  head = node;
  isComplete = false;
}

void CameraFollow::LateUpdate() {
  if (!head || (isComplete && !isTest)) return;
  const Vector3 desired = head->position() + head->rotation() * offset;
  platform::Transform* rig = transform();
  // The cap prevents overshooting on a slow frame: with moveSmoth 10, a 0.02 s frame covers 0.2 of
  // the gap, while 0.5 s would give 5 and is cut to 1.
  const float t = std::min(1.f, moveSmoth * platform::Time::deltaTime());
  rig->SetPosition(Vector3::Lerp(rig->position(), desired, t));
  if (isTest || Vector3::Distance(rig->position(), desired) > 1) return;
  isComplete = true;
  // The callback is moved out before it runs, so it can install a new one without that being wiped
  // afterwards.
  auto done = std::move(completeFun);
  completeFun = nullptr;
  if (done) done();
}

void CameraFollow::Register() {
  platform::ComponentRegistry::Register<CameraFollow>(
      "CameraFollow", [](CameraFollow& f, platform::FieldReader& r) {
        r.Read("offset", f.offset);
        r.Read("moveSmoth", f.moveSmoth);
        r.Read("roteSmoth", f.roteSmoth);
        r.Read("isTest", f.isTest);
      });
}

}  // namespace game
