/*
 * Shows the coupon balance and the list of withdrawal tiers. The view half redraws the balance
 * whenever the user data changes; the controller half asks the server for the configuration at
 * every show, feeds the reply to one CollectMoneyDataMgr and lets the loop list draw its rows from
 * that. A row whose withdrawal was not paid calls back into the controller, which fetches the
 * configuration again and, because of the manager's clickShenHe flag, the player record as well.
 */
#include "features/CollectMoneyView.h"

#include "features/CollectMoneyItem.h"
#include "features/WithdrawPlayerRecord.h"
#include "net/HttpManager.h"
#include "net/SAccount.h"
#include "net/UserCustom.h"
#include "net/UserInfoJsonDic.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "session/GameManager.h"
#include "state/Global.h"
#include "ui/ExtendUtil.h"
#include "ui/UILayer.h"
#include "ui/UIManager.h"

namespace game {

using platform::Debug;

// ---- View -------------------------------------------------------------------------------------

void CollectMoneyView::InitChild() {
  if (UiUtilData* close = Util()->Get("parent/Close"))
    close->AddButtonClick(platform::Delegate<void()>::Bind<&CollectMoneyView::Close>(this));
  if (UiUtilData* recording = Util()->Get("parent/Recording"))
    recording->AddButtonClick(platform::Delegate<void()>::Bind<&CollectMoneyView::Recording>(this));
  if (UiUtilData* coin = Util()->Get("parent/coinBg/coin")) coinTex = coin->Text;
  if (UiUtilData* yuan = Util()->Get("parent/coinBg/coinyuan")) moneyTex = yuan->Text;
  // The callback is bound to this view, so OnDestroy has to remove it with the same binding;
  // otherwise a later refresh would call a destroyed view.
  GameManager::Inst()->RegisterRefreshUserDataFun(
      RefreshData::Bind<&CollectMoneyView::RefreshMoney>(this));
  // Fills both texts at once instead of leaving them as they are until the next change of the user
  // data.
  RefreshMoney({});
}

void CollectMoneyView::OnDestroy() {
  if (auto* gm = GameManager::Inst())
    gm->RemoveRefreshUserDataFun(RefreshData::Bind<&CollectMoneyView::RefreshMoney>(this));
}

void CollectMoneyView::RefreshMoney(const MsgArgs&) {
  const int32_t red = Global::Inst()->userData.sUserData.Red;
  if (coinTex) coinTex->SetText(std::to_string(red));
  // 10000 coupons make one yuan, as the rows count 100 coupons to a fen: a balance of 25000 stands
  // for 2.5 yuan.
  if (moneyTex) moneyTex->SetText(ExtendUtil::ToMoney(red, false, 10000));
}

void CollectMoneyView::Recording() {
  UIManager::Inst()->ShowView(UIPath::PERSONALRECORDINGVIEW);
}

void CollectMoneyView::Close() {
  UIManager::Inst()->HideView(UIPath::COLLECTMONEYVIEW);
}

// ---- Controller -------------------------------------------------------------------------------

void CollectMoneyViewController::InitChild() {
  Debug::Log("初始化提现页面");
  if (UiUtilData* table = Util()->Get("parent/table")) {
    scrollRect = platform::Ref<platform::ScrollRect>(table->Get<platform::ScrollRect>());
    loopList = platform::Ref<platform::LoopListView>(table->Get<platform::LoopListView>());
  }
}

void CollectMoneyViewController::Show() {
  ControllerBase::Show();
  GetServer();
}

void CollectMoneyViewController::GetServer() {
  // The reply can come after the controller is gone, so the callback tests this reference before
  // using it.
  platform::Ref<CollectMoneyViewController> self(this);
  HttpManager::Inst()->Get(
      SAccount::Inst().requestTXConfigSheet + UserCustom::GetUser_TokenID(false), false,
      [self](const HttpCallBackArgs& args) {
        if (self) self->CallBackConfigFun(args);
      });
}

void CollectMoneyViewController::CallBackConfigFun(const HttpCallBackArgs& args) {
  // After a failed, empty or unreadable reply the previous sheet and rows stay as they were.
  if (args.HasError || args.Value.empty()) return;
  Debug::Log("提现配置  " + args.Value);
  std::optional<TXConfigSheet> sheet = args.Json2TFirst<TXConfigSheet>();
  if (!sheet) return;
  // Runs before the sheet is stored and handed to the manager, so both work from its result.
  sheet->CompareTo();
  tXConfigSheet = *sheet;
  // A new manager has already built its rows from this sheet in its constructor; only an existing
  // one needs DoRefresh further down.
  const bool made = !collectMoneyDataMgr;
  if (made) collectMoneyDataMgr = std::make_unique<CollectMoneyDataMgr>(tXConfigSheet);
  // Set by a row when its withdrawal was answered without success. A later successful answer
  // clears it, so until then each configuration reply sends the player record again.
  if (collectMoneyDataMgr->clickShenHe) {
    platform::Ref<CollectMoneyViewController> self(this);
    UserInfoJsonDic record(true);
    HttpManager::Inst()->Get(SAccount::Inst().postUserInfoWithDraw + record.jsonDataStr, false,
                             [self](const HttpCallBackArgs& answer) {
                               if (self) self->InitGameConfigNoClientData(answer);
                             });
  }
  // Has to be set before the list is drawn, because each row compares its id with it to choose the
  // under-review picture.
  Global::Inst()->needCheckID = tXConfigSheet.checkingid;
  if (auto* list = loopList.get()) {
    if (list->isInited()) {
      if (!made) collectMoneyDataMgr->DoRefresh(tXConfigSheet);
      // The count goes first, as a newer sheet may have fewer tiers; then the shown rows are
      // redrawn from the rebuilt data.
      list->SetListItemCount(static_cast<int>(collectMoneyDataMgr->collectMoneyDatas.size()),
                             false);
      list->RefreshAllShownItems();
    } else {
      list->InitListView(
          static_cast<int>(collectMoneyDataMgr->collectMoneyDatas.size()),
          platform::LoopListView::ItemProvider::Bind<&CollectMoneyViewController::InitItem>(this));
    }
    list->SetScrollOffset(0);
  }
  getConfigType = GetConfigType::GET;
}

platform::LoopListItem* CollectMoneyViewController::InitItem(platform::LoopListView* list,
                                                             int index) {
  if (!collectMoneyDataMgr || index < 0 || index >= collectMoneyDataMgr->totalCount) return nullptr;
  const CollectMoneyData* data = collectMoneyDataMgr->GetItemData(index);
  if (!data) return nullptr;
  platform::LoopListItem* item = list->NewListViewItem("Item");
  if (!item) return nullptr;
  auto* view = item->gameObject()->GetOrAddComponent<CollectMoneyItem>();
  // The list reuses its item objects, so the parts are found and the button wired once per object,
  // while SetItemData runs at each display.
  if (!item->isInitHandlerCalled) {
    item->isInitHandlerCalled = true;
    // The row keeps this raw pointer. It stays valid across refreshes because the manager is made
    // once and then updated in place.
    view->InitData(collectMoneyDataMgr.get());
    platform::Ref<CollectMoneyViewController> self(this);
    view->askAgain = [self] {
      if (self) self->GetServer();
    };
  }
  view->SetItemData(*data, index, list);
  return item;
}

void CollectMoneyViewController::InitGameConfigNoClientData(const HttpCallBackArgs& args) {
  ApplyWithdrawPlayerRecord(args, true);
  // The balance decides which tier is withdrawable.
  if (auto* list = loopList.get(); list && list->isInited()) list->RefreshAllShownItems();
}

}  // namespace game
