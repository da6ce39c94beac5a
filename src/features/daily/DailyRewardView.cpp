/*
 * Runs the daily-reward screen: loads the tiers, plays the ad that adds to them and shows how many
 * plays are left. Showing the view asks for the configuration and then the player's data, and the
 * second reply builds the list and marks the load done. An ad's answer brings new amounts for the
 * rows and uses up one play. The tier data lives in the DailyRewardItemView placed on "parent",
 * while the plays left are read from the global user data.
 */
#include "features/daily/DailyRewardView.h"

#include "ads/AdHooks.h"
#include "ads/AdMgr.h"
#include "net/HttpManager.h"
#include "net/SAccount.h"
#include "net/UserCustom.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "session/Utils.h"
#include "state/Global.h"
#include "ui/UILayer.h"
#include "ui/UIManager.h"

namespace game {

using platform::Debug;

// A node missing from the layout is skipped. RefreshLeftTimes() comes last because it uses
// queryTimes and rewardBtn, which are found here.
void DailyRewardView::InitChild() {
  if (UiUtilData* close = Util()->Get("parent/Close"))
    close->AddButtonClick(platform::Delegate<void()>::Bind<&DailyRewardView::Close>(this));
  if (UiUtilData* watch = Util()->Get("parent/DescriptionBg/rewardBtn")) {
    watch->AddButtonClick(platform::Delegate<void()>::Bind<&DailyRewardView::GetReward>(this));
    rewardBtn = watch->Btn;
  }
  if (UiUtilData* times = Util()->Get("parent/DescriptionBg/rewardBtn/QueryTimes"))
    queryTimes = times->Text;
  if (UiUtilData* open = Util()->Get("parent/rule"))
    open->AddButtonClick(platform::Delegate<void()>::Bind<&DailyRewardView::OpenRule>(this));
  if (UiUtilData* panel = Util()->Get("Description"))
    rule = platform::Ref<platform::CanvasGroup>(panel->Get<platform::CanvasGroup>());
  if (UiUtilData* shut = Util()->Get("Description/bg/Close")) {
    shut->AddButtonClick(platform::Delegate<void()>::Bind<&DailyRewardView::CloseRule>(this));
    ruleCloseBtn = shut->Btn;
  }
  if (platform::GameObject* parent = gameObject()->FindChild("parent")) {
    auto* view = parent->GetOrAddComponent<DailyRewardItemView>();
    if (platform::GameObject* middle = parent->FindChild("Middle")) {
      view->scrollRect =
          platform::Ref<platform::ScrollRect>(middle->GetComponent<platform::ScrollRect>());
      view->loopList =
          platform::Ref<platform::LoopListView>(middle->GetComponent<platform::LoopListView>());
    }
    itemView = platform::Ref<DailyRewardItemView>(view);
  }
  CloseRule();
  RefreshLeftTimes();
}

void DailyRewardView::Show() {
  ViewBase::Show();
  // The type becomes GET only after both replies are accepted, so a failure at either step leaves
  // NONE and the next Show() starts again from the configuration.
  if (getConfigType == GetConfigType::NONE) GetSer();
}

void DailyRewardView::GetSer() {
  platform::Ref<DailyRewardView> self(this);
  HttpManager::Inst()->Get(
      SAccount::Inst().requestDailyRewardConfigSheet + UserCustom::GetUser_TokenID(false), false,
      [self](const HttpCallBackArgs& args) {
        if (self) self->CallBackConfigFun(args);
      });
}

void DailyRewardView::CallBackConfigFun(const HttpCallBackArgs& args) {
  if (args.HasError || args.Value.empty() || !itemView) return;
  Debug::Log(" CallBackConfigFun****  " + args.Value);
  std::optional<DailyRewardSheet> sheet = args.Json2T<DailyRewardSheet>();
  // No tiers is no configuration: the next opening asks again.
  if (!sheet || sheet->data.empty()) return;
  // Sorting comes before SetRewardSheet() because that stores a copy, and a tier's position
  // decides both its row and its "QueryMoney" key.
  SortTiersBy(sheet->data, "sort");
  itemView->dailyRewardDataMgr.SetRewardSheet(*sheet);
  platform::Ref<DailyRewardView> self(this);
  HttpManager::Inst()->Get(
      SAccount::Inst().requestDailyBonusUserData + UserCustom::GetUser_TokenID(false), false,
      [self](const HttpCallBackArgs& a) {
        if (self) self->CallBackUserDataFun(a);
      });
}

void DailyRewardView::CallBackUserDataFun(const HttpCallBackArgs& args) {
  if (args.HasError || args.Value.empty() || !itemView) return;
  std::optional<DailyRewardUserInfoSheet> sheet = args.Json2T<DailyRewardUserInfoSheet>();
  if (!sheet) return;
  itemView->dailyRewardDataMgr.SetRewardUserInfoSheet(*sheet);
  // Both sheets are in place by now; built earlier, the tiers would hold zero values.
  itemView->InitReward();
  getConfigType = GetConfigType::GET;
}

void DailyRewardView::GetReward() {
  platform::Ref<DailyRewardView> self(this);
  AdMgr::PlayAD(sEventType::DailyBonus, VideoRewardCallBackType::DailyBonus,
                [self](const RewardVideoCheckBack& answer) {
                  if (self) self->RewardVideoCheckBackFun(answer);
                });
}

void DailyRewardView::RewardVideoCheckBackFun(const RewardVideoCheckBack& answer) {
  // Without QueryData nothing changes: no play is used up and the extra hook is not called.
  if (!answer.QueryData) return;
  std::vector<float> amounts;
  for (const auto& [key, value] : *answer.QueryData) amounts.push_back(static_cast<float>(value));
  if (itemView) itemView->RefreshReward(amounts);
  if (answer.TJHC != 0) Fram::Utils::ChangeUserTJHC(answer.TJHC, false);
  Global* g = Global::Inst();
  // The count is lowered before RefreshLeftTimes() so that the label and button follow: going from
  // 1 to 0 shows "0" and disables the button.
  g->userData.sUserData.QueryTimes -= 1;
  RefreshLeftTimes();
  if (answer.popUpContent) {
    g->sss = false;
    UIManager::Inst()->ShowViewWithListener(UIPath::TIPSCLICKADVIEW, EventMsgID::EVENT_Tips,
                                            {*answer.popUpContent});
  } else {
    g->sss = true;
  }
  if (const auto& extra = AdHooks::Get().extraReward) extra(answer);
}

void DailyRewardView::RefreshLeftTimes() {
  if (queryTimes)
    queryTimes->SetText(std::to_string(Global::Inst()->userData.sUserData.QueryTimes));
  DisableBtn();
}

void DailyRewardView::DisableBtn() {
  if (rewardBtn) rewardBtn->SetInteractable(Global::Inst()->userData.sUserData.QueryTimes > 0);
}

// A CanvasGroup at alpha 0 is invisible but can still catch taps, so interaction and raycast
// blocking go off with it; otherwise the hidden panel could cover the buttons below. At 1 all
// three are on.
void DailyRewardView::ChangeRules(float value) {
  if (!rule) return;
  rule->SetAlpha(value);
  rule->SetInteractable(value > 0);
  rule->blocksRaycasts = value > 0;
}

void DailyRewardView::Close() {
  UIManager::Inst()->HideView(UIPath::DAILYREWARDVIEW);
}

}  // namespace game
