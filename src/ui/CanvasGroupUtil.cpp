/*
 * Starts opacity tweens on canvas groups and writes alpha values straight into image and text
 * colours; a null target is ignored.
 */
#include "ui/CanvasGroupUtil.h"

#include "platform/tween/Tweens.h"

namespace game {

void CanvasGroupUtil::DoFade(platform::CanvasGroup* group, float value, int time,
                             bool interactable) {
  if (!group) return;
  platform::Tweens::DOFade(group, value, static_cast<float>(time));
  if (interactable) {
    // Touch handling switches at once, not when the fade ends: a fade to 1 takes touches from its
    // start, and one to 0.5 refuses them.
    group->SetInteractable(value == 1);
    group->blocksRaycasts = value == 1;
  }
}

void UIUtils::ChangeColorAlaph(platform::Image* image, float alpha) {
  if (!image) return;
  platform::Color c = image->color();
  c.a = alpha;
  image->SetColor(c);
}

void UIUtils::ChangeColorAlpha(platform::Text* text, float alpha) {
  if (!text) return;
  platform::Color c = text->color();
  c.a = alpha;
  text->SetColor(c);
}

}  // namespace game
