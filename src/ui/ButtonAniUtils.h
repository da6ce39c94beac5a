// Press scaling of a button: while the finger is on the node the node grows to `Scala` ×
// `coefficient`, and shrinks back to `Scala` when it leaves; switching the node off puts it
// back at `Scala` at once.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/ui/PointerEvents.h"

namespace game {

class ButtonAniUtils : public platform::Component,
                       public platform::IPointerEnterHandler,
                       public platform::IPointerExitHandler {
 public:
  ButtonAniUtils() { SetReceivesFrameHooks(false); }
  ButtonAniUtils(const ButtonAniUtils&) = default;

  bool isScale = true;
  platform::Vector3 Scala{1, 1, 1};  // the rest scale
  float coefficient = 1.1f;
  float time = 0.5f;  // seconds of each scaling

  void OnPointerEnter(platform::PointerEventData& e) override;
  void OnPointerExit(platform::PointerEventData& e) override;

 protected:
  void OnDisable() override;
};

}  // namespace game
