/*
 * Adds the daily views to the shared bind table; the sign-in gets a view and a controller, the
 * daily reward a view alone.
 */
#include "launch/DailyViewBindings.h"

#include "core/BindResource.h"
#include "features/daily/DailyRewardView.h"
#include "features/daily/SignInView.h"
#include "ui/UILayer.h"

namespace game {

void RegisterDailyViews() {
  BindResourceTable::Register<DailyRewardView>(UIPath::DAILYREWARDVIEW, BindSlot::View);
  BindResourceTable::Register<SignInView>(UIPath::SIGNINVIEW, BindSlot::View);
  BindResourceTable::Register<SignInViewController>(UIPath::SIGNINVIEW, BindSlot::Controller);
}

}  // namespace game
