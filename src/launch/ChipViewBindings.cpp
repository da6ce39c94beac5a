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

void RegisterChipViews() {
  BindResourceTable::Register<ChipView>(UIPath::CHIPVIEW, 0);
  BindResourceTable::Register<ChipViewController>(UIPath::CHIPVIEW, 1);
  BindResourceTable::Register<ChipRuleView>(UIPath::CHIPRULEVIEW, 0);
  BindResourceTable::Register<ChipRuleViewController>(UIPath::CHIPRULEVIEW, 1);
  BindResourceTable::Register<ChipRewardView>(UIPath::CHIPREWARDVIEW, 0);
  BindResourceTable::Register<ChipRewardViewController>(UIPath::CHIPREWARDVIEW, 1);
  BindResourceTable::Register<TJHCView>(UIPath::TJHCVIEW, 0);
  BindResourceTable::Register<TJHCViewController>(UIPath::TJHCVIEW, 1);
  BindResourceTable::Register<PromptRefreshView>(UIPath::PROMPTREFRESHVIEW, 0);
  BindResourceTable::Register<PromptRefreshViewController>(UIPath::PROMPTREFRESHVIEW, 1);
}

}  // namespace game
