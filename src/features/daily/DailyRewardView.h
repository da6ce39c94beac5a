// The daily reward "UI/MIDDLE_UI/DailyRewardView": a few rewarded videos a day, each adding
// server-decided amounts to a row of cash tiers; a tier that reaches its target is cashed
// out. The configuration and the player's amounts load at the first opening that succeeds.
#pragma once

#include "data/records/RewardReplies.h"
#include "features/CollectMoneyView.h"
#include "features/daily/DailyRewardItem.h"
#include "net/HttpCallBackArgs.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "ui/ViewBase.h"

namespace game {

class DailyRewardView final : public ViewBase {
 public:
  DailyRewardView() = default;
  DailyRewardView(const DailyRewardView& o) : ViewBase(o) {}

  void Show() override;
  void GetSer();
  void CallBackConfigFun(const HttpCallBackArgs& args);
  void CallBackUserDataFun(const HttpCallBackArgs& args);
  void GetReward();
  void RewardVideoCheckBackFun(const RewardVideoCheckBack& answer);
  void RefreshLeftTimes();
  // Disables the watch button when no draws are left.
  void DisableBtn();
  void OpenRule() { ChangeRules(1); }
  void CloseRule() { ChangeRules(0); }
  void ChangeRules(float value);
  void Close();

  platform::Ref<platform::Button> rewardBtn;
  platform::Ref<platform::Text> queryTimes;
  platform::Ref<platform::CanvasGroup> rule;
  platform::Ref<platform::Button> ruleCloseBtn;
  platform::Ref<DailyRewardItemView> itemView;
  GetConfigType getConfigType = GetConfigType::NONE;

 protected:
  void InitChild() override;
};

}  // namespace game
