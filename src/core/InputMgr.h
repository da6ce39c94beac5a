// The touch effect: wherever the player presses, the ripple "FX_ChuPing_XX" (a child of the
// canvas node this component sits on) moves under the finger and plays. The UI root
// "UICanvas" carries it, its ripple on a canvas of its own above every view.
#pragma once

#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/ParticleEffect.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace game {

class InputMgr : public platform::Component {
 public:
  platform::Ref<platform::ParticleEffect> clickFx;
  platform::Ref<platform::RectTransform> rect;
  platform::Ref<platform::Canvas> UICanvas;
  platform::Vector2 point;

  static void Register();  // as "InputMgr" in the prefab registry

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void FindParts();
};

}  // namespace game
