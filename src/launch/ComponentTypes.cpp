/*
 * Runs the registration functions of the platform and the game behind a one-time guard, so that
 * component types and asset loaders are known before files are read.
 */
#include "launch/ComponentTypes.h"

#include "core/InputMgr.h"
#include "farm/FarmComponents.h"
#include "farm/behaviour/BehaviourComponents.h"
#include "farm/camera/CameraComponents.h"
#include "farm/select/SelectType.h"
#include "launch/LaunchGame.h"
#include "platform/audio/Audio.h"
#include "platform/engine/ParticleEffect.h"
#include "platform/engine/SceneComponents.h"
#include "platform/nav/NavComponents.h"
#include "platform/render/SceneRenderers.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/ui/UiComponents.h"

namespace game {

void RegisterComponentTypes() {
  // The initializer of a static local runs once per process, so later calls skip the whole list. A
  // new component type that files may name belongs inside this lambda.
  static bool done = [] {
    platform::RegisterUiComponents();
    platform::ParticleEffect::Register();
    platform::AudioClip::RegisterLoader();
    InputMgr::Register();
    LaunchGame::Register();
    platform::render::RegisterRenderComponents();
    platform::render::SpriteAtlas::RegisterLoader();
    platform::RegisterSceneComponents();
    platform::RegisterNavComponents();
    RegisterFarmComponents();
    RegisterFarmBehaviourComponents();
    RegisterFarmCameraComponents();
    // RegisterFarmViews calls this one too, outside the guard.
    SelectItem::Register();
    return true;
  }();
  (void)done;
}

}  // namespace game
