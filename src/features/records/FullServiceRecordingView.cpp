/*
 * Fetches the withdrawal records of all players, shows them as button-turned pages and feeds the
 * same entries to a scrolling notice. A good reply is stored and, after a short delay, ShowRows
 * sets up or refreshes the list, which then asks InitItem for each page. getConfigType becomes GET
 * only once the rows are shown, and from then on openings send no request. The page buttons share
 * one timed lock, clickS.
 */
#include "features/records/FullServiceRecordingView.h"

#include "features/records/FullServiceRecordItem.h"
#include "net/HttpManager.h"
#include "net/SAccount.h"
#include "net/UserCustom.h"
#include "platform/engine/GameObject.h"
#include "ui/ExtendUtil.h"
#include "ui/UILayer.h"
#include "ui/UIManager.h"

namespace game {

void FullServiceRecordingView::InitChild() {
  if (UiUtilData* close = Util()->Get("parent/Close"))
    close->AddButtonClick(platform::Delegate<void()>::Bind<&FullServiceRecordingView::Close>(this));
  if (UiUtilData* next = Util()->Get("parent/NextBtn"))
    next->AddButtonClick(
        platform::Delegate<void()>::Bind<&FullServiceRecordingView::NextPage>(this));
  if (UiUtilData* last = Util()->Get("parent/LastBtn"))
    last->AddButtonClick(
        platform::Delegate<void()>::Bind<&FullServiceRecordingView::LastPage>(this));
  if (UiUtilData* middle = Util()->Get("parent/Middle")) {
    loopList = platform::Ref<platform::LoopListView>(middle->Get<platform::LoopListView>());
    scrollRect = platform::Ref<platform::ScrollRect>(middle->Get<platform::ScrollRect>());
    if (middle->Go)
      loading = platform::Ref<platform::GameObject>(middle->Go->FindChild("Viewport/loading"));
  }
  if (UiUtilData* notice = Util()->Get("parent/notice"))
    moveNoticeText = platform::Ref<MoveNoticeText>(notice->Get<MoveNoticeText>());
}

void FullServiceRecordingView::Show() {
  ViewBase::Show();
  // The state stays NONE after a failed request, and also when the view is switched off during the
  // delay, as that ends the waiting routine. The next opening then asks again.
  if (getConfigType == GetConfigType::NONE) GetServer();
}

void FullServiceRecordingView::GetServer() {
  platform::Ref<FullServiceRecordingView> self(this);
  HttpManager::Inst()->Get(SAccount::Inst().getTXData + UserCustom::GetUser_TokenID(false), false,
                           [self](const HttpCallBackArgs& args) {
                             if (self) self->CallBack(args);
                           });
}

void FullServiceRecordingView::CallBack(const HttpCallBackArgs& args) {
  // An error or an unreadable reply leaves the stored data and the loading sign as they are.
  if (args.HasError) return;
  std::optional<GetTXData> reply = args.Json2T<GetTXData>();
  if (!reply) return;
  getTXData = std::move(*reply);
  fullServiceRecordDataMgr = std::make_unique<FullServiceRecordDataMgr>(getTXData);
  // Two openings before the first reply send two requests. Stopping the earlier wait means that
  // only the latest reply starts ShowRows.
  if (_showRows) StopCoroutine(_showRows);
  _showRows = StartCoroutine(ShowRowsLater());
}

platform::Routine FullServiceRecordingView::ShowRowsLater() {
  co_await platform::WaitForSeconds{kShowDelay};
  ShowRows();
}

void FullServiceRecordingView::ShowRows() {
  if (!fullServiceRecordDataMgr) return;
  if (auto* list = loopList.get()) {
    // The list is set up once. Later runs only update the count and have the visible pages filled
    // again from the new manager.
    if (list->isInited()) {
      list->SetListItemCount(fullServiceRecordDataMgr->mPageCount, false);
      list->RefreshAllShownItems();
    } else {
      // Pages are turned by the buttons only: no dragging, and a page always settles in place.
      list->itemSnapEnable = true;
      list->snapVelocityThreshold = 99999;
      if (auto* scroll = scrollRect.get()) scroll->horizontal = false;
      list->InitListView(
          fullServiceRecordDataMgr->mPageCount,
          platform::LoopListView::ItemProvider::Bind<&FullServiceRecordingView::InitItem>(this));
    }
    // Goes back to the first page, whichever one was showing before.
    list->MovePanelToItemIndex(0);
  }
  noticeStr.clear();
  // Reads the reply itself and not the sorted rows, so the notice keeps the server's order. A
  // missing amount is shown as zero.
  for (const auto& entry : getTXData.data) {
    const std::string* name = entry.Find("nickname");
    const std::string* amount = entry.Find("amount");
    noticeStr += (name ? *name : std::string()) + " 成功提现 ：" +
                 ExtendUtil::ToMoney(amount ? *amount : std::string("0"), true, 100) +
                 "           ";
  }
  if (auto* notice = moveNoticeText.get()) notice->RegisterBroadcast(noticeStr);
  getConfigType = GetConfigType::GET;
  if (auto* sign = loading.get()) sign->SetActive(false);
}

platform::LoopListItem* FullServiceRecordingView::InitItem(platform::LoopListView* list,
                                                           int index) {
  // The page count is fixed at mPageCount, 5, and does not depend on the number of records. Pages
  // beyond the data still exist, with their slots hidden.
  if (!fullServiceRecordDataMgr || index < 0 || index >= fullServiceRecordDataMgr->mPageCount)
    return nullptr;
  platform::LoopListItem* item = list->NewListViewItem("Items");
  if (!item) return nullptr;
  auto* page = item->gameObject()->GetOrAddComponent<FullServiceRecordItemParent>();
  // The list can hand back an item it has used before. The flag limits the search for row parts to
  // the first use, while SetPage runs every time because the index may differ.
  if (!item->isInitHandlerCalled) {
    item->isInitHandlerCalled = true;
    page->Init();
  }
  // A name per page, so the automation can find a page's rows by path.
  item->gameObject()->SetName("Page" + std::to_string(index));
  page->SetPage(*fullServiceRecordDataMgr, index);
  return item;
}

// Takes the lock and starts the routine that releases it after kPageLock, 0.5 seconds. Callers
// must stop on false, or a second press could change the target while the page is still turning.
bool FullServiceRecordingView::Lock() {
  if (clickS) return false;
  clickS = true;
  StartCoroutine(UnlockLater());
  return true;
}

platform::Routine FullServiceRecordingView::UnlockLater() {
  co_await platform::WaitForSeconds{kPageLock};
  clickS = false;
}

void FullServiceRecordingView::OnDisable() {
  // Switching off ends the unlocking routine: the buttons must not stay locked.
  clickS = false;
}

void FullServiceRecordingView::NextPage() {
  if (!Lock()) return;
  auto* list = loopList.get();
  if (!list || !list->isInited()) return;
  const int page = list->CurSnapNearItemIndex();
  // Pages run from 0 to 4, so 3 is the last one with a successor: 3 moves to 4, and on 4 the press
  // does nothing.
  if (page >= 0 && page <= 3) list->SetSnapTargetItemIndex(page + 1);
}

void FullServiceRecordingView::LastPage() {
  if (!Lock()) return;
  auto* list = loopList.get();
  if (!list || !list->isInited()) return;
  const int page = list->CurSnapNearItemIndex();
  // The mirror of NextPage: 1 moves to 0, and on 0 the press does nothing.
  if (page >= 1 && page <= 4) list->SetSnapTargetItemIndex(page - 1);
}

void FullServiceRecordingView::Close() {
  UIManager::Inst()->HideView(UIPath::FULLSERVERSRECORDINGVIEW);
}

}  // namespace game
