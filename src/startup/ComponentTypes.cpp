/*
 * Registers the interface, particle, audio and input types once per process: the static's
 * initialiser runs on the first call and later calls do nothing.
 */
#include "startup/ComponentTypes.h"

#include "core/InputMgr.h"
#include "platform/audio/Audio.h"
#include "platform/engine/ParticleEffect.h"
#include "platform/ui/UiComponents.h"

namespace game {

void RegisterComponentTypes() {
  static bool done = [] {
    platform::RegisterUiComponents();
    platform::ParticleEffect::Register();
    platform::AudioClip::RegisterLoader();
    InputMgr::Register();
    return true;
  }();
  (void)done;
}

}  // namespace game
