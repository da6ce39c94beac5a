/*
 * Fetches the treasure-bowl prizes on every show and feeds them to a looping list. The reply goes
 * to ChipItemDataMgr with two callbacks, one to set up or redraw the list and one to report a
 * failed load. The list then asks for rows by index: row 0 is the loading header and row n shows
 * prize n - 1. Prize rows register with ChipUpdateMgr for their days-left text, and those
 * registrations are dropped on hide and before a redraw.
 */
#include "features/chips/ChipViewController.h"

#include "ads/AdMgr.h"
#include "features/chips/ChipItem.h"
#include "features/chips/ChipItemDataMgr.h"
#include "features/chips/ChipUpdateMgr.h"
#include "net/HttpManager.h"
#include "net/SAccount.h"
#include "net/UserCustom.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace game {
namespace {

// The list header of a row, made (and its parts found) the first time.
UpdateIconItem* HeaderOf(platform::GameObject* row) {
  // The Load methods work on the parts Find() looks up, so Find() runs right after the component
  // is added; a reused row skips the lookup.
  if (auto* header = row->GetComponent<UpdateIconItem>()) return header;
  auto* header = row->AddComponent<UpdateIconItem>();
  header->Find();
  return header;
}

void SetHeight(platform::GameObject* node, float height) {
  if (!node) return;
  if (auto* rect = node->GetComponent<platform::RectTransform>()) {
    platform::Vector2 size = rect->sizeDelta();
    size.y = height;
    rect->SetSizeDelta(size);
  }
}

}  // namespace

void ChipViewController::InitChild() {
  if (UiUtilData* middle = Util()->Get("parent/Middle"))
    mLoopList = platform::Ref<platform::LoopListView>(middle->Get<platform::LoopListView>());
}

void ChipViewController::Show() {
  ControllerBase::Show();
  AdMgr::SendType(sEventType::CheckJBP);
  // InitObj() comes before Inst() so that there is a manager object to give this view to.
  ChipUpdateMgr::InitObj();
  if (ChipUpdateMgr* mgr = ChipUpdateMgr::Inst())
    mgr->chipView = platform::Ref<platform::GameObject>(gameObject());
  CallServerData();
}

void ChipViewController::Hide() {
  ControllerBase::Hide();
  if (ChipUpdateMgr* mgr = ChipUpdateMgr::Inst()) mgr->ClearUpdateFunList();
}

void ChipViewController::CallServerData() {
  platform::Ref<ChipViewController> self(this);
  HttpManager::Inst()->Get(SAccount::Inst().getJBPData + UserCustom::GetUser_TokenID(false), false,
                           [self](const HttpCallBackArgs& args) {
                             if (self) self->CallBackFun(args);
                           });
}

void ChipViewController::CallBackFun(const HttpCallBackArgs& args) {
  platform::Ref<ChipViewController> self(this);
  ChipItemParaStruct para;
  para.ts = true;
  para.args = &args;
  para.refreshList = [self] {
    if (!self || !self->mLoopList) return;
    platform::LoopListView* list = self->mLoopList.get();
    // One more than the prizes, for the header: 5 prizes give 6 rows, indexes 0 to 5.
    const int count = ChipItemDataMgr::Inst().totalCount + 1;
    if (list->isInited()) {
      // OnGetItemByIndex adds an updater for each prize row it supplies, so the old ones go before
      // the redraw; otherwise a row could be updated more than once.
      if (ChipUpdateMgr* mgr = ChipUpdateMgr::Inst()) mgr->ClearUpdateFunList();
      list->SetListItemCount(count, false);
      list->RefreshAllShownItems();
    } else {
      list->InitListView(
          count, platform::LoopListView::ItemProvider::Bind<&ChipViewController::OnGetItemByIndex>(
                     self.get()));
    }
  };
  para.loadingCallBack = [self] {
    if (self) self->LoadingFailFun();
  };
  ChipItemDataMgr::Inst().GetChipItemConfig(para);
}

platform::LoopListItem* ChipViewController::OnGetItemByIndex(platform::LoopListView* list,
                                                             int index) {
  ChipItemDataMgr& data = ChipItemDataMgr::Inst();
  // The upper bound is inclusive because of the header: with 5 prizes, index 5 is valid and reads
  // prize 4.
  if (index < 0 || index > data.totalCount) return nullptr;
  if (index == 0) {
    platform::LoopListItem* item = list->NewListViewItem("Item0");
    if (item) UpdateLoadingTip(item);
    return item;
  }
  const ChipData* chip = data.GetItemData(index - 1);
  if (!chip) return nullptr;
  platform::LoopListItem* item = list->NewListViewItem("Item1");
  if (!item) return nullptr;
  auto* row = item->gameObject()->GetOrAddComponent<ChipItem>();
  // List items are reused, so the flag limits Init() to the first use, while the name, updater and
  // data are set on every call.
  if (!item->isInitHandlerCalled) {
    item->isInitHandlerCalled = true;
    row->Init(this);
  }
  item->gameObject()->SetName("Chip" + std::to_string(index - 1));
  if (ChipUpdateMgr* mgr = ChipUpdateMgr::Inst()) {
    platform::Ref<ChipItem> ref(row);
    mgr->AddUpdateFunList([ref](const std::string& days) {
      if (ref) ref->UpdateTime(days);
    });
  }
  row->SetItemData(*chip, index);
  return item;
}

void ChipViewController::UpdateLoadingTip(platform::LoopListItem* item) {
  UpdateIconItem* header = HeaderOf(item->gameObject());
  // None also shrinks the row to zero height, and the two waiting states restore
  // mLoadingTipItemHeight.
  switch (loadingUpdateStatus) {
    case LoadingUpdateStatus::None:
      header->LoadNone();
      SetHeight(item->gameObject(), 0);
      break;
    case LoadingUpdateStatus::WaitRelease:
      header->LoadWaitRelease();
      SetHeight(item->gameObject(), mLoadingTipItemHeight);
      break;
    case LoadingUpdateStatus::WaitLoad:
      header->LoadWait();
      SetHeight(item->gameObject(), mLoadingTipItemHeight);
      break;
    case LoadingUpdateStatus::Loaded:
      header->Loaded();
      break;
    case LoadingUpdateStatus::Fail:
      header->LoadFail();
      break;
  }
}

void ChipViewController::LoadingFailFun() {
  loadingUpdateStatus = LoadingUpdateStatus::Fail;
  if (!mLoopList) return;
  // Item0 is looked up by path rather than asked from the list, so the failure text can be set
  // even before InitListView() has run.
  if (platform::GameObject* tpl = mLoopList->gameObject()->FindChild("Viewport/Content/Item0")) {
    HeaderOf(tpl)->LoadFail();
  }
}

}  // namespace game
