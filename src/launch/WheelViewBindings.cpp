/*
 * Binds the two turntable views in the view slot only, then calls RegisterDailyViews itself, since
 * the general binding list does not name it.
 */
#include "launch/WheelViewBindings.h"

#include "core/BindResource.h"
#include "features/wheel/TurnTableRewardView.h"
#include "features/wheel/TurnTableView.h"
#include "launch/DailyViewBindings.h"
#include "ui/UILayer.h"

namespace game {

void RegisterWheelViews() {
  BindResourceTable::Register<TurnTableView>(UIPath::TURNTABLEVIEW, BindSlot::View);
  BindResourceTable::Register<TurnTableRewardView>(UIPath::TURNTABLEREWARDVIEW, BindSlot::View);
  RegisterDailyViews();
}

}  // namespace game
