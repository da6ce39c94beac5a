#include "ui/ButtonAniUtils.h"

#include "platform/engine/Transform.h"
#include "platform/tween/Tweens.h"

namespace game {

void ButtonAniUtils::OnPointerEnter(platform::PointerEventData&) {
  if (isScale) platform::Tweens::DOScale(transform(), Scala * coefficient, time);
}

void ButtonAniUtils::OnPointerExit(platform::PointerEventData&) {
  if (isScale) platform::Tweens::DOScale(transform(), Scala, time);
}

void ButtonAniUtils::OnDisable() {
  // A scaling still running would carry on after the reset.
  platform::Tweens::Kill(transform());
  transform()->SetLocalScale(Scala);
}

}  // namespace game
