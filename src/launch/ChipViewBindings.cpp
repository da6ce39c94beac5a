/*
 * Adds ten entries to the shared bind table: five paths, each with one class in the View slot and
 * one in the Controller slot. The entries do not depend on each other, and nothing is created
 * here.
 */
#include "launch/ChipViewBindings.h"

#include "core/BindResource.h"
#include "features/chips/ChipRewardView.h"
#include "features/chips/ChipRuleView.h"
#include "features/chips/ChipRuleViewController.h"
#include "features/chips/ChipView.h"
#include "features/chips/ChipViewController.h"
#include "features/chips/PromptRefreshView.h"
#include "features/chips/TJHCView.h"
#include "ui/UILayer.h"

namespace game {

// Both registrations of a pair must name the same path, because the path is all that ties a
// controller to its view. The function does not look for earlier entries, so each call registers
// the whole set again.
void RegisterChipViews() {
  BindResourceTable::Register<ChipView>(UIPath::CHIPVIEW, BindSlot::View);
  BindResourceTable::Register<ChipViewController>(UIPath::CHIPVIEW, BindSlot::Controller);
  BindResourceTable::Register<ChipRuleView>(UIPath::CHIPRULEVIEW, BindSlot::View);
  BindResourceTable::Register<ChipRuleViewController>(UIPath::CHIPRULEVIEW, BindSlot::Controller);
  BindResourceTable::Register<ChipRewardView>(UIPath::CHIPREWARDVIEW, BindSlot::View);
  BindResourceTable::Register<ChipRewardViewController>(UIPath::CHIPREWARDVIEW,
                                                        BindSlot::Controller);
  BindResourceTable::Register<TJHCView>(UIPath::TJHCVIEW, BindSlot::View);
  BindResourceTable::Register<TJHCViewController>(UIPath::TJHCVIEW, BindSlot::Controller);
  BindResourceTable::Register<PromptRefreshView>(UIPath::PROMPTREFRESHVIEW, BindSlot::View);
  BindResourceTable::Register<PromptRefreshViewController>(UIPath::PROMPTREFRESHVIEW,
                                                           BindSlot::Controller);
}

}  // namespace game
