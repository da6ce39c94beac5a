#include "launch/WheelViewBindings.h"

#include "core/BindResource.h"
#include "features/wheel/TurnTableRewardView.h"
#include "features/wheel/TurnTableView.h"
#include "launch/DailyViewBindings.h"
#include "ui/UILayer.h"

namespace game {

void RegisterWheelViews() {
  BindResourceTable::Register<TurnTableView>(UIPath::TURNTABLEVIEW, 0);
  BindResourceTable::Register<TurnTableRewardView>(UIPath::TURNTABLEREWARDVIEW, 0);
  RegisterDailyViews();
}

}  // namespace game
