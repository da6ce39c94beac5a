/*
 * Requests the player's own withdrawals at each opening and lists them one per row. The reply
 * becomes a new data manager, and the list then calls InitItem for the rows it needs. Rows are
 * looked up by index in the current manager, so it has to be in place before the list is touched.
 */
#include "features/records/PersonalRecordingView.h"

#include <string>

#include "net/HttpManager.h"
#include "net/SAccount.h"
#include "net/UserCustom.h"
#include "platform/engine/GameObject.h"
#include "ui/UILayer.h"
#include "ui/UIManager.h"

namespace game {

void PersonalRecordingItem::Init() {
  optime = gameObject()->FindChildComponent<platform::Text>("optime");
  amount = gameObject()->FindChildComponent<platform::Text>("amount");
}

void PersonalRecordingItem::SetData(const PersonalRecordingData& data) {
  if (optime) optime->SetText(data.time_);
  if (amount) amount->SetText(data.amount);
}

void PersonalRecordingView::InitChild() {
  if (UiUtilData* close = Util()->Get("parent/Close"))
    close->AddButtonClick(platform::Delegate<void()>::Bind<&PersonalRecordingView::Close>(this));
  if (UiUtilData* middle = Util()->Get("parent/Middle"))
    loopList = platform::Ref<platform::LoopListView>(middle->Get<platform::LoopListView>());
}

void PersonalRecordingView::Show() {
  ViewBase::Show();
  // Earlier rows stay visible until the new reply arrives. The callback tests its reference first,
  // as the answer may come late.
  platform::Ref<PersonalRecordingView> self(this);
  HttpManager::Inst()->Get(SAccount::Inst().getSelfTXData + UserCustom::GetUser_TokenID(false),
                           false, [self](const HttpCallBackArgs& args) {
                             if (self) self->CallBack(args);
                           });
}

void PersonalRecordingView::CallBack(const HttpCallBackArgs& args) {
  // A failed or unreadable reply keeps the previous manager, and with it the rows already shown.
  if (args.HasError) return;
  std::optional<GetSelfTXData> reply = args.Json2T<GetSelfTXData>();
  if (!reply) return;
  // Replacing the manager frees the old rows, so no pointer from GetData may be kept across
  // replies. InitItem fetches its row anew on each call.
  personalRecordingDataMgr = std::make_unique<PersonalRecordingDataMgr>(*reply);
  auto* list = loopList.get();
  if (!list) return;
  if (list->isInited()) {
    list->SetListItemCount(personalRecordingDataMgr->totalCount, false);
    // An equal count does not mean equal data, so the visible rows are filled again as well.
    list->RefreshAllShownItems();
  } else {
    list->InitListView(
        personalRecordingDataMgr->totalCount,
        platform::LoopListView::ItemProvider::Bind<&PersonalRecordingView::InitItem>(this));
  }
}

platform::LoopListItem* PersonalRecordingView::InitItem(platform::LoopListView* list, int index) {
  if (!personalRecordingDataMgr) return nullptr;
  const PersonalRecordingData* data = personalRecordingDataMgr->GetData(index);
  // Checked before an item is taken from the list, so an index outside the data uses none up.
  if (!data) return nullptr;
  platform::LoopListItem* item = list->NewListViewItem("Item");
  if (!item) return nullptr;
  auto* row = item->gameObject()->GetOrAddComponent<PersonalRecordingItem>();
  // Finds the texts only on the item's first use; SetData below runs on each use, as a reused item
  // still holds another row's text.
  if (!item->isInitHandlerCalled) {
    item->isInitHandlerCalled = true;
    row->Init();
  }
  // A name per row, so the automation can find a row by path.
  item->gameObject()->SetName("Record" + std::to_string(index));
  row->SetData(*data);
  return item;
}

void PersonalRecordingView::Close() {
  UIManager::Inst()->HideView(UIPath::PERSONALRECORDINGVIEW);
}

}  // namespace game
