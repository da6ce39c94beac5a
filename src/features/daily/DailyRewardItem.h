// The tier rows of the daily reward: `DailyRewardItemView` runs the looping list on
// "parent/Middle"; each `DailyRewardItem` shows one tier's target, progress and cash-out
// button.
#pragma once

#include <string>

#include "features/daily/DailyRewardDataMgr.h"
#include "net/HttpCallBackArgs.h"
#include "platform/ui/Image.h"
#include "platform/ui/LoopListView.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"

namespace game {

class DailyRewardItemView;

class DailyRewardItem final : public platform::Component {
 public:
  static constexpr const char* kReachedSprite = "TiXian";
  static constexpr const char* kBelowSprite = "WeiDaBiao";

  DailyRewardItem() { SetReceivesFrameHooks(false); }
  DailyRewardItem(const DailyRewardItem& o) : platform::Component(o) {}

  void InitItem(DailyRewardItemView* view);
  void SetItemData(const DailyRewardData& data, int index);
  void ChangeBtnEnable(float progress);
  void InitData();
  void GetMoney();
  void CallBackFun(const HttpCallBackArgs& args);
  void CallBackUserDataFun(const HttpCallBackArgs& args);

  platform::Ref<platform::Image> bg, progress, rewardImg;
  platform::Ref<platform::Text> progressTex, amountTex;
  platform::Ref<platform::Button> rewardBtn;
  int32_t id = 0;
  float totalAmount = 0, amount = 0;
  std::string url;
  DailyRewardItemView* dailyRewardItemView = nullptr;
};

class DailyRewardItemView final : public platform::Component {
 public:
  // A cash-out request is outstanding (one at a time across all tiers).
  static inline bool isDailyRewardClick = false;

  DailyRewardItemView() { SetReceivesFrameHooks(false); }
  DailyRewardItemView(const DailyRewardItemView& o) : platform::Component(o) {}

  // Builds the tiers from both sheets and sets up (or redraws) the list.
  void InitReward();
  platform::LoopListItem* InitItem(platform::LoopListView* list, int index);
  // Redraws the tiers with new collected amounts, in tier order.
  void RefreshReward(const std::vector<float>& amounts);

  DailyRewardDataMgr dailyRewardDataMgr;
  platform::Ref<platform::LoopListView> loopList;
  platform::Ref<platform::ScrollRect> scrollRect;
};

}  // namespace game
