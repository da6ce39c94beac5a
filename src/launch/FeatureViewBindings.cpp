#include "launch/FeatureViewBindings.h"

#include "core/BindResource.h"
#include "features/CollectMoneyView.h"
#include "features/DailyTaskView.h"
#include "ui/UILayer.h"

namespace game {

void RegisterFeatureViews() {
  BindResourceTable::Register<CollectMoneyView>(UIPath::COLLECTMONEYVIEW, 0);
  BindResourceTable::Register<CollectMoneyViewController>(UIPath::COLLECTMONEYVIEW, 1);
  BindResourceTable::Register<DailyTaskView>(UIPath::DAILYTASKVIEW, 0);
  BindResourceTable::Register<DailyTaskViewController>(UIPath::DAILYTASKVIEW, 1);
}

}  // namespace game
