#include "features/chips/ChipView.h"

#include "ads/AdMgr.h"
#include "features/chips/ChipUpdateMgr.h"
#include "net/HttpManager.h"
#include "net/SAccount.h"
#include "net/UserCustom.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "session/GameManager.h"
#include "session/Utils.h"
#include "state/Global.h"
#include "ui/GameViewTool.h"
#include "ui/UILayer.h"
#include "ui/UIManager.h"

namespace game {
namespace {

// The list header of a row, made (and its parts found) the first time.
UpdateIconItem* HeaderOf(platform::GameObject* row) {
  if (auto* header = row->GetComponent<UpdateIconItem>()) return header;
  auto* header = row->AddComponent<UpdateIconItem>();
  header->Find();
  return header;
}

void SetActive(platform::GameObject* node, bool on) {
  if (node) node->SetActive(on);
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

// ---- list header ------------------------------------------------------------------------

void UpdateIconItem::Find() {
  platform::GameObject* root = gameObject();
  mRoot = platform::Ref<platform::GameObject>(root);
  mText = root->FindChildComponent<platform::Text>("Text");
  mFailTex = root->FindChildComponent<platform::Text>("FailText");
  mArrow = platform::Ref<platform::GameObject>(root->FindChild("Arrow"));
  mWaitingIcon = platform::Ref<platform::GameObject>(root->FindChild("WaitingIcon"));
}

void UpdateIconItem::LoadNone() {
  SetActive(mRoot.get(), false);
}

void UpdateIconItem::LoadWaitRelease() {
  SetActive(mRoot.get(), true);
  SetActive(mArrow.get(), true);
  SetActive(mWaitingIcon.get(), false);
  SetUpdateTipMsg("Release to Load More");
}

void UpdateIconItem::LoadWait() {
  SetActive(mRoot.get(), true);
  SetActive(mArrow.get(), false);
  SetActive(mWaitingIcon.get(), true);
  SetUpdateTipMsg("加载中 ...");
}

void UpdateIconItem::Loaded() {
  SetActive(mRoot.get(), false);
}

void UpdateIconItem::LoadFail() {
  SetActive(mRoot.get(), true);
  SetActive(mArrow.get(), false);
  SetActive(mWaitingIcon.get(), false);
  SetFailTipMsg("加载失败 ...");
}

void UpdateIconItem::SetUpdateTipMsg(const std::string& text) {
  if (mFailTex) mFailTex->gameObject()->SetActive(false);
  if (mText) {
    mText->gameObject()->SetActive(true);
    mText->SetText(text);
  }
}

void UpdateIconItem::SetFailTipMsg(const std::string& text) {
  if (mText) mText->gameObject()->SetActive(false);
  if (mFailTex) {
    mFailTex->gameObject()->SetActive(true);
    mFailTex->SetText(text);
  }
}

// ---- prize row --------------------------------------------------------------------------

void ChipItem::Init(ChipViewController*) {
  platform::GameObject* root = gameObject();
  timeDays = root->FindChildComponent<platform::Text>("right/timeDays");
  timeHours = root->FindChildComponent<platform::Text>("right/timeHours/time");
  itemDes = root->FindChildComponent<platform::Text>("right/des");
  chipSliderProgressTex =
      root->FindChildComponent<platform::Text>("right/SliderNum/sliderProgressNum");
  testTex = root->FindChildComponent<platform::Text>("left/bg/Text");
  moneyTex = root->FindChildComponent<platform::Text>("left/bg/MoneyBg/money");
  chipProgress = root->FindChildComponent<platform::Slider>("right/SliderNum");
  icon = root->FindChildComponent<platform::RawImage>("left/bg/icon");
  chip = platform::Ref<platform::GameObject>(root->FindChild("left/bg/chip"));
  update = platform::Ref<platform::GameObject>(root->FindChild("left/bg/update"));
}

void ChipItem::updateIcon() {
  if (icon) icon->gameObject()->SetActive(false);
  SetActive(chip.get(), false);
  SetActive(update.get(), true);
  if (!gameObject()->activeInHierarchy()) return;
  platform::Ref<ChipItem> self(this);
  const int32_t id = _chipData.id;
  ChipItemDataMgr::Inst().GetChipSprite(
      id,
      [self, id](const ChipPicture& picture) {
        // A row reused for another prize meanwhile keeps its own picture.
        if (self && self->_chipData.id == id) self->SetIcon(picture);
      },
      // The callback shows the picture: a row reused for another prize meanwhile must not
      // get this one.
      _chipData.url, nullptr);
}

void ChipItem::SetIcon(const ChipPicture& picture) {
  if (!icon) return;
  Fram::Utils::ShowPicture(icon.get(), picture.sprite);
  if (auto* rect = icon->gameObject()->GetComponent<platform::RectTransform>()) {
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({1, 1});
    rect->SetPivot({0.5f, 0.5f});
    rect->SetAnchoredPosition({0, 0});
    rect->SetSizeDelta({0, 0});
  }
  SetActive(update.get(), false);
  icon->gameObject()->SetActive(true);
  SetActive(chip.get(), true);
}

void ChipItem::SetItemData(const ChipData& data, int) {
  _chipData = data;
  transform()->SetAsLastSibling();
  if (timeDays) timeDays->SetText(data.title);
  if (testTex) testTex->SetText(std::to_string(data.id));
  if (itemDes) itemDes->SetText(data.content);
  if (moneyTex) moneyTex->SetText(std::to_string(data.amount) + "\n 元");
  if (chipProgress)
    chipProgress->SetValue(data.piecesMax > 0 ? static_cast<float>(data.pieces) / data.piecesMax
                                              : 0.0f);
  if (chipSliderProgressTex)
    chipSliderProgressTex->SetText(std::to_string(data.pieces) + "/" +
                                   std::to_string(data.piecesMax));
  updateIcon();
}

void ChipItem::UpdateTime(const std::string& days) {
  if (timeHours && gameObject()->activeInHierarchy()) timeHours->SetText(" " + days);
}

// ---- bowl view --------------------------------------------------------------------------

void ChipView::InitChild() {
  if (UiUtilData* rule = Util()->Get("parent/RuleBtn"))
    rule->AddButtonClick(platform::Delegate<void()>::Bind<&ChipView::OpenRule>(this));
  for (const char* path : {"parent/Close", "bg/close"})
    if (UiUtilData* close = Util()->Get(path))
      close->AddButtonClick(platform::Delegate<void()>::Bind<&ChipView::Close>(this));
}

void ChipView::OpenRule() {
  UIManager::Inst()->ShowTopView(UIPath::CHIPRULEVIEW);
}

void ChipView::Close() {
  UIManager::Inst()->HideView(UIPath::CHIPVIEW);
  // The daily pop-ups follow the bowl when they were not shown yet in this run.
  if (GameManager::Inst()->isOpen) return;
  Global* g = Global::Inst();
  if (g->userData.cUserData.todayLogined == 0)
    UIManager::Inst()->ShowMidView(UIPath::SIGNINVIEW);
  else
    GameViewTool::Inst()->ShowTurnTableView();
}

void ChipViewController::InitChild() {
  if (UiUtilData* middle = Util()->Get("parent/Middle"))
    mLoopList = platform::Ref<platform::LoopListView>(middle->Get<platform::LoopListView>());
}

void ChipViewController::Show() {
  ControllerBase::Show();
  AdMgr::SendType(sEventType::CheckJBP);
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
    const int count = ChipItemDataMgr::Inst().totalCount + 1;
    if (list->isInited()) {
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
  if (platform::GameObject* tpl = mLoopList->gameObject()->FindChild("Viewport/Content/Item0")) {
    HeaderOf(tpl)->LoadFail();
  }
}

// ---- rules ------------------------------------------------------------------------------

void ChipRuleView::Close() {
  UIManager::Inst()->HideView(UIPath::CHIPRULEVIEW);
}

void ChipRuleView::InitChild() {
  for (const char* path : {"parent/Close", "bg/close"})
    if (UiUtilData* close = Util()->Get(path))
      close->AddButtonClick(platform::Delegate<void()>::Bind<&ChipRuleView::Close>(this));
}

}  // namespace game
