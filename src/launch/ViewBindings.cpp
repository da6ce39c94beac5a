#include "launch/ViewBindings.h"

#include "launch/AdsViewBindings.h"
#include "launch/BonusViewBindings.h"
#include "launch/BootViewBindings.h"
#include "launch/ChipViewBindings.h"
#include "launch/FarmViewBindings.h"
#include "launch/FeatureViewBindings.h"
#include "launch/GuideViewBindings.h"
#include "launch/HudViewBindings.h"
#include "launch/NoticeViewBindings.h"
#include "launch/RecordViewBindings.h"
#include "launch/ScreenViewBindings.h"
#include "launch/ShareViewBindings.h"
#include "launch/WheelViewBindings.h"
#include "ui/UILayer.h"

namespace game {

namespace {

// Paths of the view table whose views have no behaviour of their own: the level reward
// panel and the withdrawal record panel open and close as drawn.
constexpr std::string_view kSkeletonViewPaths[] = {
    UIPath::LEVELREWARDVIEW,
    UIPath::TAKEMONEYRECORDINGVIEW,
};

}  // namespace

void RegisterViewBindings() {
  RegisterBootViews();
  RegisterSessionViews();
  RegisterFarmViews();
  RegisterVisitorViews();
  RegisterFeatureViews();
  RegisterRecordViews();
  RegisterChipViews();
  RegisterShareViews();
  RegisterWheelViews();
  RegisterNoticeViews();
  RegisterHudViews();
  RegisterGuideViews();
  RegisterAdsViews();
  RegisterBonusViews();
}

std::span<const std::string_view> SkeletonViewPaths() {
  return kSkeletonViewPaths;
}

}  // namespace game
