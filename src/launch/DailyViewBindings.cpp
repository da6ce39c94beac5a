#include "launch/DailyViewBindings.h"

#include "core/BindResource.h"
#include "features/daily/DailyRewardView.h"
#include "features/daily/SignInView.h"
#include "ui/UILayer.h"

namespace game {

void RegisterDailyViews() {
  BindResourceTable::Register<DailyRewardView>(UIPath::DAILYREWARDVIEW, 0);
  BindResourceTable::Register<SignInView>(UIPath::SIGNINVIEW, 0);
  BindResourceTable::Register<SignInViewController>(UIPath::SIGNINVIEW, 1);
}

}  // namespace game
