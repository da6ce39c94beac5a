/*
 * Provides the single shared HudHooks object, constructed on the first Get.
 */
#include "ui/hud/HudHooks.h"

namespace game {

HudHooks& HudHooks::Get() {
  static HudHooks hooks;
  return hooks;
}

}  // namespace game
