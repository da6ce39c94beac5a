/*
 * Fills the start-up list with the managers of the game. Some register themselves through their
 * own RegisterStartupStep, while the others are given here as a step with a function that supplies
 * the object.
 */
#include "startup/StartupList.h"

#include "core/AudioManager.h"
#include "core/BindResource.h"
#include "core/LifeCycle.h"
#include "core/PoolManager.h"
#include "data/ReaderManager.h"
#include "features/TaskManager.h"
#include "net/HttpManager.h"
#include "net/WXLogin.h"
#include "startup/Global.h"
#include "startup/session/GameManager.h"
#include "ui/UILayerMgr.h"

namespace game {

void RegisterStartupManagers() {
  WXLogin::RegisterStartupStep();
  HttpManager::RegisterStartupStep();
  PoolManager::RegisterStartupStep();
  UILayerMgr::RegisterStartupStep();
  // Inst() sits inside the lambda, so registering does not itself ask for the manager; that
  // happens when the lambda is called.
  LifeCycleAddConfig::Register(StartupStep::ConfigManagr,
                               [] { return AsLifeObject(ConfigManagr::Inst()); });
  InitCustomAttributes::RegisterStartupStep();
  LifeCycleAddConfig::Register(StartupStep::AudioManager,
                               [] { return AsLifeObject(AudioManager::Inst()); });
  TaskManager::RegisterStartupStep();
  GameManager::RegisterStartupStep();
  // The frame-rate display only when asked for (the build kind may have turned it off).
  LifeCycleAddConfig::Register(
      StartupStep::EFPS, [] { return AsLifeObject(EFPS::Inst()); },
      [] { return Global::Inst()->ShowFPS; });
}

}  // namespace game
