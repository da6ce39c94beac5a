#include "features/CollectMoneyItem.h"

#include "core/EventMsgID.h"
#include "core/MessageManager.h"
#include "features/WithdrawPlayerRecord.h"
#include "net/HttpManager.h"
#include "net/SAccount.h"
#include "net/UserCustom.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/text/Decimal.h"
#include "platform/tween/Tweens.h"
#include "session/Utils.h"
#include "state/Global.h"
#include "ui/ExtendUtil.h"
#include "ui/GameViewTool.h"

namespace game {

using platform::Debug;

namespace {
std::string Replace(std::string text, const std::string& what, const std::string& with) {
  if (auto at = text.find(what); at != std::string::npos) text.replace(at, what.size(), with);
  return text;
}
}  // namespace

void CollectMoneyItem::InitData(CollectMoneyDataMgr* manager) {
  _collectMoneyDataMgr = manager;
  amountTex = gameObject()->RequireChildComponent<platform::Text>("description");
  moneyTex = gameObject()->RequireChildComponent<platform::Text>("reward/amount");
  rewardBtn = gameObject()->RequireChildComponent<platform::Button>("rewardBtn");
  rewardImg = gameObject()->RequireChildComponent<platform::Image>("rewardBtn");
  if (rewardBtn) {
    ExtendUtil::ButtonAction(rewardBtn.get(),
                             UIAction::Bind<&CollectMoneyItem::CollectFunction>(this));
    rewardBtn->SetInteractable(false);
  }
  // The four pictures come from the shared atlas by name.
  Fram::Utils::GetSprite(kBelowTarget);
}

void CollectMoneyItem::SetItemData(const CollectMoneyData& data, int index,
                                   platform::LoopListView* list) {
  _loopList = platform::Ref<platform::LoopListView>(list);
  itemIndex = index;
  id = data.id;
  amount = data.amount;
  olreadyTX = data.olreadyTX;
  const int64_t fen = platform::ParseDecimal<int64_t>(amount).value_or(0);
  if (amountTex) amountTex->SetText(Replace("消耗{0}红包券", "{0}", std::to_string(fen * 100)));
  if (moneyTex) moneyTex->SetText(ExtendUtil::ToMoney(amount, true, 100));
  SetBtn(false);
  // A name per tier, so the automation and the guide can find a tier's button by path.
  gameObject()->SetName("Tier" + id);
  url = SAccount::Inst().withDrawal + UserCustom::GetUser_TokenID(false) +
        "&WithDrawalType=1&WithDrawalID=" + id;
  platform::Tweens::DOLocalMoveX(transform(), 0, 0.5f);
}

void CollectMoneyItem::SetBtn(bool isNeedShenHe) {
  if (!rewardImg || !rewardBtn) return;
  Global* g = Global::Inst();
  // A tier whose id or amount is not a whole number is never the one to withdraw.
  const std::optional<int32_t> tierId = platform::ParseDecimal<int32_t>(id);
  const std::optional<int64_t> yuan = platform::ParseDecimal<int64_t>(amount);
  const bool next = _collectMoneyDataMgr && tierId && yuan &&
                    *tierId == _collectMoneyDataMgr->olreadyTXIndex &&
                    *tierId != CollectMoneyDataMgr::kNoNextTier;
  const int64_t coupons = yuan.value_or(0) * 100;
  std::string picture = kBelowTarget;
  bool enabled = false;
  if (isNeedShenHe || (!g->needCheckID.empty() && g->needCheckID == id)) {
    picture = kUnderReview;
  } else if (next && olreadyTX == 0 && g->userData.sUserData.Red >= coupons) {
    picture = kWithdrawable;
    enabled = true;
  } else if (olreadyTX != 0) {
    picture = kWithdrawn;
  }
  rewardImg->SetSprite(Fram::Utils::GetSprite(picture));
  rewardBtn->SetInteractable(enabled);
}

void CollectMoneyItem::CollectFunction() {
  Debug::Log("提现 id " + id + " amount " + amount);
  // One request at a time: the button is off until the list is drawn again.
  if (rewardBtn) rewardBtn->SetInteractable(false);
  platform::Ref<CollectMoneyItem> self(this);
  const int index = itemIndex;
  const std::string tierId = id;
  const std::string tierAmount = amount;
  HttpManager::Inst()->Get(url, false,
                           [self, index, tierId, tierAmount](const HttpCallBackArgs& a) {
                             if (self) self->Answer(a, index, tierId, tierAmount);
                           });
}

void CollectMoneyItem::CallBackFun(const HttpCallBackArgs& args) {
  Answer(args, itemIndex, id, amount);
}

void CollectMoneyItem::Answer(const HttpCallBackArgs& args, int index, const std::string& tierId,
                              const std::string& tierAmount) {
  if (args.HasError || args.Value.empty()) return;
  Debug::Log("提现回调 ---- " + args.Value);
  std::optional<WithDrawal> answer = args.Json2T<WithDrawal>();
  if (!answer) return;
  GameViewTool::Inst()->ShowTip(answer->data.msg);
  if (_collectMoneyDataMgr) _collectMoneyDataMgr->clickShenHe = !answer->data.success;
  // The item may show another tier by now: the answer is about the tier it was sent for.
  const bool same = index == itemIndex && tierId == id;
  if (!answer->data.success) {
    // Not paid: held for review or refused. The server's configuration says which, so the
    // list is asked for again (with the player record, whose balance the server may have
    // changed) instead of taking every unpaid answer for a review.
    if (same) SetBtn(false);
    if (askAgain) askAgain();
    return;
  }
  const int64_t paid = platform::ParseDecimal<int64_t>(tierAmount).value_or(0);
  Fram::Utils::ChangeUserRed(-static_cast<int32_t>(paid * 100), true);
  // The server's record is the balance: the view and the HUD redraw from it when it comes.
  RequestWithdrawPlayerRecord(true);
  if (same) {
    olreadyTX = 1;
    SetBtn(false);
  }
  if (_collectMoneyDataMgr) {
    if (std::optional<int32_t> withdrawn = platform::ParseDecimal<int32_t>(tierId)) {
      _collectMoneyDataMgr->AddOlreadyTX(*withdrawn);
      _collectMoneyDataMgr->RefreshOlreadyTXInItemData(index, *withdrawn);
    }
    // The next tier is the first one not withdrawn; after the last tier there is none.
    RefreshAt(index, _collectMoneyDataMgr->FirstOpenTier());
  }
}

void CollectMoneyItem::RefreshData(int32_t newID) {
  RefreshAt(itemIndex, newID);
}

void CollectMoneyItem::RefreshAt(int index, int32_t newID) {
  MessageManager::Inst()->DispatchMsg(EventMsgID::EVENT_GAME_REFREUSERDATA, {});
  if (!_collectMoneyDataMgr) return;
  _collectMoneyDataMgr->SetOlreadyTXIndex(newID);
  if (auto* list = _loopList.get()) {
    if (index >= 0 && index < list->itemCount()) list->RefreshItemByItemIndex(index);
    // The last tier has no following one to redraw.
    if (index + 1 < list->itemCount()) list->RefreshItemByItemIndex(index + 1);
  }
}

}  // namespace game
