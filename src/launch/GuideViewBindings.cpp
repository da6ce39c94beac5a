/*
 * Registers the guide's two component types, then binds its two views, neither of which gets a
 * controller here.
 */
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
  BindResourceTable::Register<GuideEndView>(UIPath::GUIDEENDVIEW, BindSlot::View);
  BindResourceTable::Register<GuideTJHCRewardView>(UIPath::GUIDETJHCREWARDVIEW, BindSlot::View);
}

}  // namespace game
