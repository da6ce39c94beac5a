#include "launch/FarmViewBindings.h"

#include "core/BindResource.h"
#include "farm/select/GenerateCattleView.h"
#include "farm/select/GetRewardView.h"
#include "farm/select/SelectType.h"
#include "farm/visitors/CrabView.h"
#include "ui/UILayer.h"

namespace game {

void RegisterFarmViews() {
  BindResourceTable::Register<GenerateCattleView>(UIPath::GENERATECATTLEVIEW, 0);
  BindResourceTable::Register<GetRewardView>(UIPath::GETREWARDVIEW, 0);
  SelectItem::Register();
}

void RegisterVisitorViews() {
  BindResourceTable::Register<CrabView>(UIPath::CRABVIEW, 0);
  BindResourceTable::Register<CrabViewController>(UIPath::CRABVIEW, 1);
}

}  // namespace game
