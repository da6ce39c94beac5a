/*
 * Adds two view and controller pairs to the shared bind table, each pair joined by its common
 * path.
 */
#include "launch/FeatureViewBindings.h"

#include "core/BindResource.h"
#include "features/CollectMoneyView.h"
#include "features/DailyTaskView.h"
#include "ui/UILayer.h"

namespace game {

// Each call registers all four classes again, as earlier entries are not looked for.
void RegisterFeatureViews() {
  BindResourceTable::Register<CollectMoneyView>(UIPath::COLLECTMONEYVIEW, BindSlot::View);
  BindResourceTable::Register<CollectMoneyViewController>(UIPath::COLLECTMONEYVIEW,
                                                          BindSlot::Controller);
  BindResourceTable::Register<DailyTaskView>(UIPath::DAILYTASKVIEW, BindSlot::View);
  BindResourceTable::Register<DailyTaskViewController>(UIPath::DAILYTASKVIEW, BindSlot::Controller);
}

}  // namespace game
