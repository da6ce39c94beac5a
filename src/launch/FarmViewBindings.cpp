/*
 * Adds the farm popups and the crab view to the shared bind table, through two functions that can
 * be called independently.
 */
#include "launch/FarmViewBindings.h"

#include "core/BindResource.h"
#include "farm/select/GenerateCattleView.h"
#include "farm/select/GetRewardView.h"
#include "farm/select/SelectType.h"
#include "farm/visitors/CrabView.h"
#include "ui/UILayer.h"

namespace game {

void RegisterFarmViews() {
  BindResourceTable::Register<GenerateCattleView>(UIPath::GENERATECATTLEVIEW, BindSlot::View);
  BindResourceTable::Register<GetRewardView>(UIPath::GETREWARDVIEW, BindSlot::View);
  // This is a component type and not a view, so it has no path or slot.
  SelectItem::Register();
}

void RegisterVisitorViews() {
  BindResourceTable::Register<CrabView>(UIPath::CRABVIEW, BindSlot::View);
  BindResourceTable::Register<CrabViewController>(UIPath::CRABVIEW, BindSlot::Controller);
}

}  // namespace game
