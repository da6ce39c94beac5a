#include "launch/FeatureViewBindings.h"

#include "core/BindResource.h"
#include "core/ProcessState.h"
#include "features/CollectMoneyView.h"
#include "features/DailyTaskView.h"
#include "features/FeatureHooks.h"
#include "ui/UILayer.h"

namespace game {

namespace {
// Put back by the process reset (tests).
const ProcessStateEntry kProcessReset([] { FeatureHooks::Reset(); });
}  // namespace

void RegisterFeatureViews() {
  BindResourceTable::Register<CollectMoneyView>(UIPath::COLLECTMONEYVIEW, 0);
  BindResourceTable::Register<CollectMoneyViewController>(UIPath::COLLECTMONEYVIEW, 1);
  BindResourceTable::Register<DailyTaskView>(UIPath::DAILYTASKVIEW, 0);
  BindResourceTable::Register<DailyTaskViewController>(UIPath::DAILYTASKVIEW, 1);
}

}  // namespace game

namespace game {

FeatureHooks& FeatureHooks::Get() {
  static FeatureHooks hooks;
  return hooks;
}

}  // namespace game
