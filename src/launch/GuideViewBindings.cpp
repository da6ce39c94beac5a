#include "launch/GuideViewBindings.h"

#include "core/BindResource.h"
#include "guide/AutoGuide.h"
#include "guide/GuideController.h"
#include "guide/GuideViews.h"
#include "ui/UILayer.h"

namespace game {

void RegisterGuideViews() {
  GuideController::Register();
  AutoGuide::Register();
  BindResourceTable::Register<GuideEndView>(UIPath::GUIDEENDVIEW, 0);
  BindResourceTable::Register<GuideTJHCRewardView>(UIPath::GUIDETJHCREWARDVIEW, 0);
}

}  // namespace game
