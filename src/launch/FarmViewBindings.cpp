#include "launch/FarmViewBindings.h"

#include "core/BindResource.h"
#include "farm/select/GenerateCattleView.h"
#include "farm/select/GetRewardView.h"
#include "farm/select/SelectType.h"
#include "ui/UILayer.h"

namespace game {

void RegisterFarmViews() {
  BindResourceTable::Register<GenerateCattleView>(UIPath::GENERATECATTLEVIEW, 0);
  BindResourceTable::Register<GetRewardView>(UIPath::GETREWARDVIEW, 0);
  SelectItem::Register();
}

}  // namespace game
