// Fading helpers: an opacity group tweened to a value, and the alpha of an image's or a
// label's colour.
#pragma once

#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace game {

class CanvasGroupUtil {
 public:
  // Tweens the group's opacity to `value` over `time` whole seconds; with `interactable`, the
  // group takes touches (interactable and blocking) exactly when `value` is 1.
  static void DoFade(platform::CanvasGroup* group, float value, int time = 1,
                     bool interactable = true);
};

class UIUtils {
 public:
  // Sets the colour's alpha, keeping red, green and blue.
  static void ChangeColorAlaph(platform::Image* image, float alpha);
  static void ChangeColorAlpha(platform::Text* text, float alpha);
};

}  // namespace game
