/*
 * Fills the start-up list with factories. Some managers register their own step; for the others a
 * lambda here fetches the instance and passes it on as a life-cycle object, and nothing is fetched
 * until the list calls that lambda.
 */
#include "launch/StartupList.h"

#include "core/AudioManager.h"
#include "core/BindResource.h"
#include "core/LifeCycle.h"
#include "core/PoolManager.h"
#include "data/DataManager.h"
#include "data/Paths.h"
#include "data/ReaderManager.h"
#include "features/TaskManager.h"
#include "net/HttpManager.h"
#include "net/WXLogin.h"
#include "session/GameManager.h"
#include "state/Global.h"
#include "ui/UILayerMgr.h"

namespace game {

void RegisterStartupManagers() {
  WXLogin::RegisterStartupStep();
  HttpManager::RegisterStartupStep();
  PoolManager::RegisterStartupStep();
  UILayerMgr::RegisterStartupStep();
  LifeCycleAddConfig::Register(StartupStep::ConfigManagr,
                               [] { return AsLifeObject(ConfigManagr::Inst()); });
  InitCustomAttributes::RegisterStartupStep();
  LifeCycleAddConfig::Register(StartupStep::AudioManager, [] {
    // Both functions are set before the object is handed on, so the life cycle receives an audio
    // manager that can already reach its volume table and its store. The table's reader is looked
    // up at each call, not now.
    AudioManager* audio = AudioManager::Inst();
    audio->volumeTable = [] {
      return ReaderManager::Inst()->GetReader(Paths::CONFIG_AUDIO_VOLUME_CONFIG());
    };
    audio->storeVolume = [](float v) { DataManager::Inst()->SaveFloatValue(KEYS::Volume_KEY, v); };
    return AsLifeObject(audio);
  });
  TaskManager::RegisterStartupStep();
  GameManager::RegisterStartupStep();
  // The frame-rate display only when asked for (the build kind may have turned it off).
  LifeCycleAddConfig::Register(
      StartupStep::EFPS, [] { return AsLifeObject(EFPS::Inst()); },
      [] { return Global::Inst()->ShowFPS; });
}

}  // namespace game
