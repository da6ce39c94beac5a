// Follow mode of the camera rig (the guide moves the camera with it): after every frame's
// updates the rig glides towards the followed node plus `offset` (turned with the node);
// the first time it is within a unit it is complete and calls its callback once. In test
// mode (`isTest`) it follows forever and never completes.
#pragma once

#include <functional>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"

namespace game {

class CameraFollow : public platform::Component {
 public:
  CameraFollow() = default;
  CameraFollow(const CameraFollow& o)
      : platform::Component(o),
        offset(o.offset),
        moveSmoth(o.moveSmoth),
        roteSmoth(o.roteSmoth),
        isTest(o.isTest) {}

  // Follows `node` from here on (completion is cleared).
  void SetTarget(platform::Transform* node);
  // Called once, when the rig first arrives.
  void SetCallBack(std::function<void()> callback) { completeFun = std::move(callback); }

  platform::Ref<platform::Transform> head;
  platform::Vector3 offset{52.2f, 143.2f, 47.8f};
  float moveSmoth = 10;
  float roteSmoth = 4;  // kept for the scene files; nothing turns the rig
  bool isComplete = false;
  bool isTest = false;
  std::function<void()> completeFun;

  static void Register();  // "CameraFollow"

 protected:
  void LateUpdate() override;
};

}  // namespace game
