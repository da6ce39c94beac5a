/*
 * Draws the daily-reward tiers as rows of a looping list and handles cashing one out. InitReward()
 * builds the data and starts the list, which calls the view's InitItem() for the rows it needs; a
 * row computes its progress and enables its button once the target is met. A tap sends the
 * cash-out, a success fetches the player's data again, and the view's DailyRewardDataMgr is
 * rebuilt before the rows redraw. One static flag covers all rows, so a second cash-out cannot
 * start while one is pending.
 */
#include "features/daily/DailyRewardItem.h"

#include <algorithm>
#include <cstdio>

#include "core/ProcessState.h"
#include "net/HttpManager.h"
#include "net/SAccount.h"
#include "net/UserCustom.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "ui/ExtendUtil.h"
#include "ui/GameViewTool.h"

namespace game {

namespace {
// Put back by the process reset (tests).
const ProcessStateEntry kProcessReset([] { DailyRewardItemView::isDailyRewardClick = false; });
}  // namespace

using platform::Debug;

// ---- A tier -----------------------------------------------------------------------------------

void DailyRewardItem::InitItem(DailyRewardItemView* view) {
  dailyRewardItemView = view;
  bg = platform::Ref<platform::Image>(gameObject()->GetComponent<platform::Image>());
  progress = gameObject()->FindChildComponent<platform::Image>("progress/value");
  progressTex = gameObject()->FindChildComponent<platform::Text>("isGet");
  amountTex = gameObject()->FindChildComponent<platform::Text>("icon/amount");
  rewardBtn = gameObject()->FindChildComponent<platform::Button>("rewardBtn");
  rewardImg = gameObject()->FindChildComponent<platform::Image>("rewardBtn");
  if (progress) progress->SetFillAmount(0);
  if (rewardBtn)
    ExtendUtil::ButtonAction(rewardBtn.get(), UIAction::Bind<&DailyRewardItem::GetMoney>(this));
}

void DailyRewardItem::SetItemData(const DailyRewardData& data, int) {
  id = data.id;
  totalAmount = data.totalAmount;
  amount = data.nowAmount;
  if (amountTex) amountTex->SetText(ExtendUtil::ToMoney(totalAmount, true, 100));
  // The target is in fen and the amount in coupons, 100 to a fen: target 30 and amount 1500 give
  // 1500 / 3000 = 0.5, shown as "50.00%". Amounts beyond the target stay at 1, and a zero target
  // gives 0 instead of a division by zero.
  const float p = totalAmount > 0 ? std::min(amount / (totalAmount * 100), 1.0f) : 0.0f;
  char percent[32];
  std::snprintf(percent, sizeof percent, "%.2f%%", p * 100);
  if (progressTex) progressTex->SetText(percent);
  if (progress) progress->SetFillAmount(p);
  ChangeBtnEnable(p);
  // InitData() puts id into the request address, so it must follow the assignment of id above; a
  // reused row would otherwise cash out its former tier.
  InitData();
}

void DailyRewardItem::ChangeBtnEnable(float p) {
  const bool reached = p >= 1;
  if (rewardImg) rewardImg->SetSprite(reached ? kReachedSprite : kBelowSprite);
  if (rewardBtn) rewardBtn->SetInteractable(reached);
}

void DailyRewardItem::InitData() {
  url = SAccount::Inst().withDrawal + UserCustom::GetUser_TokenID(false) +
        "&WithDrawalType=0&WithDrawalID=" + std::to_string(id);
}

void DailyRewardItem::GetMoney() {
  if (DailyRewardItemView::isDailyRewardClick) return;
  DailyRewardItemView::isDailyRewardClick = true;
  platform::Ref<DailyRewardItem> self(this);
  // The reply has to clear the flag even when the row is gone, or every tier's button would stay
  // without effect.
  HttpManager::Inst()->Get(url, false, [self](const HttpCallBackArgs& args) {
    if (self)
      self->CallBackFun(args);
    else
      DailyRewardItemView::isDailyRewardClick = false;
  });
}

void DailyRewardItem::CallBackFun(const HttpCallBackArgs& args) {
  // Cleared before the early returns, so a failed request does not block the next try.
  DailyRewardItemView::isDailyRewardClick = false;
  if (args.HasError || args.Value.empty()) return;
  Debug::Log("提现成功   " + args.Value);
  std::optional<WithDrawal> answer = args.Json2T<WithDrawal>();
  if (!answer || !answer->data.success) return;
  GameViewTool::Inst()->ShowTip(answer->data.msg);
  platform::Ref<DailyRewardItem> self(this);
  HttpManager::Inst()->Get(
      SAccount::Inst().requestDailyBonusUserData + UserCustom::GetUser_TokenID(false), false,
      [self](const HttpCallBackArgs& a) {
        if (self) self->CallBackUserDataFun(a);
      });
}

void DailyRewardItem::CallBackUserDataFun(const HttpCallBackArgs& args) {
  if (args.HasError || args.Value.empty() || !dailyRewardItemView) return;
  std::optional<DailyRewardUserInfoSheet> sheet = args.Json2T<DailyRewardUserInfoSheet>();
  if (!sheet) return;
  // Init() reads the amounts from the stored sheet, so the sheet goes in first and the rows are
  // redrawn last.
  dailyRewardItemView->dailyRewardDataMgr.SetRewardUserInfoSheet(*sheet);
  dailyRewardItemView->dailyRewardDataMgr.Init();
  if (auto* list = dailyRewardItemView->loopList.get(); list && list->isInited())
    list->RefreshAllShownItems();
}

// ---- The list ---------------------------------------------------------------------------------

void DailyRewardItemView::InitReward() {
  dailyRewardDataMgr.Init();
  auto* list = loopList.get();
  if (!list) return;
  // The list is set up once with its row provider; later calls pass the new count and redraw.
  if (list->isInited()) {
    list->SetListItemCount(dailyRewardDataMgr.totalCount, false);
    list->RefreshAllShownItems();
  } else {
    list->InitListView(
        dailyRewardDataMgr.totalCount,
        platform::LoopListView::ItemProvider::Bind<&DailyRewardItemView::InitItem>(this));
  }
}

platform::LoopListItem* DailyRewardItemView::InitItem(platform::LoopListView* list, int index) {
  const DailyRewardData* data = dailyRewardDataMgr.GetItemData(index);
  if (!data) return nullptr;
  platform::LoopListItem* item = list->NewListViewItem("Item");
  if (!item) return nullptr;
  auto* row = item->gameObject()->GetOrAddComponent<DailyRewardItem>();
  // The parts and the button action are set up once per list item; SetItemData() runs at each use.
  if (!item->isInitHandlerCalled) {
    item->isInitHandlerCalled = true;
    row->InitItem(this);
  }
  row->SetItemData(*data, index);
  return item;
}

// The tier count stays as it was, since only the collected amounts change; before the list is set
// up, just the data is rebuilt.
void DailyRewardItemView::RefreshReward(const std::vector<float>& amounts) {
  dailyRewardDataMgr.DoRefresh(false, amounts);
  if (auto* list = loopList.get(); list && list->isInited()) list->RefreshAllShownItems();
}

}  // namespace game
