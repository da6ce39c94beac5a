/*
 * Binds the two wheel popups to their UI paths, then passes on to the daily views' registration,
 * so one call covers both groups.
 */
#include "features/wheel/WheelViews.h"

#include "core/BindResource.h"
#include "features/daily/DailyViews.h"
#include "features/wheel/TurnTableRewardView.h"
#include "features/wheel/TurnTableView.h"
#include "ui/UILayer.h"

namespace game {

void RegisterWheelViews() {
  BindResourceTable::Register<TurnTableView>(UIPath::TURNTABLEVIEW, 0);
  BindResourceTable::Register<TurnTableRewardView>(UIPath::TURNTABLEREWARDVIEW, 0);
  RegisterDailyViews();
}

}  // namespace game
