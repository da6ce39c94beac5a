/*
 * Fills the breeding list and carries out a breed from a row's button. The view attaches the list
 * component to the scroll view, and the list clones its template once per catalogue row. Each
 * clone keeps a pointer into the catalogue, so the rows have to be remade when the farm brings
 * another one; Show checks this before it displays anything. A breed creates the animal, stores
 * its record with the factory, lowers the allowance, saves, and then counts towards a free gift.
 */
#include "farm/select/GenerateCattleView.h"

#include <string>

#include "core/MessageManager.h"
#include "core/TimeUtil.h"
#include "farm/AnimalsBase.h"
#include "farm/AnimalsMgr.h"
#include "farm/FactoryManager.h"
#include "farm/select/FarmParts.h"
#include "farm/select/FarmRewards.h"
#include "platform/engine/Log.h"
#include "platform/ui/Image.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "session/Utils.h"
#include "state/Global.h"
#include "ui/ExtendUtil.h"
#include "ui/UILayer.h"
#include "ui/UIManager.h"

namespace game {

namespace {

std::string LeftText(int32_t left) {
  return "今日可养殖" + std::to_string(left) + "次";
}

}  // namespace

// ---- GenerateCattleItem ---------------------------------------------------------------------

void GenerateCattleItem::Init(AnimalsJsonModel* model) {
  animalsJsonModel = model;
  platform::GameObject* row = gameObject();
  sourceImage = row->FindChildComponent<platform::Image>("icon");
  descriptionText = row->FindChildComponent<platform::Text>("description_diban/description");
  leftText = row->FindChildComponent<platform::Text>("left");
  timeText = row->FindChildComponent<platform::Text>("time");
  maxValueText = row->FindChildComponent<platform::Text>("maxValue");
  button = row->FindChildComponent<platform::Button>("button");
  if (!model) return;

  const int32_t id = model->animalID;
  if (sourceImage) sourceImage->SetSprite(Fram::Utils::GetSprite(AnimalTypeName(id)));
  if (descriptionText) descriptionText->SetText(model->animalName);
  if (timeText) {
    int seconds = 0;
    if (AnimalsMgr* mgr = AnimalsMgr::Inst()) seconds = mgr->AnimalFactory().GetAnimalTotalTime(id);
    timeText->SetText(std::to_string(seconds) + "秒成熟");
  }
  if (maxValueText) maxValueText->SetText(std::to_string(AnimalShownValue(id)) + "红包券");
  if (button)
    ExtendUtil::ButtonAction(button.get(), UIAction::Bind<&GenerateCattleItem::Breed>(this));
  Refresh();
}

void GenerateCattleItem::Refresh() {
  if (!animalsJsonModel) return;
  if (leftText) leftText->SetText(LeftText(animalsJsonModel->animalMax));
  // Breed has no test of the allowance itself and relies on the button being disabled here at
  // zero.
  if (button) button->SetInteractable(animalsJsonModel->animalMax > 0);
}

// Time alone ends the lock, whether or not the tap bred an animal.
platform::Routine GenerateCattleItem::Unlock() {
  co_await platform::WaitForSeconds{kLockSeconds};
  canClick = false;
}

// Despite its name, canClick set to true means the row is locked. The lock is taken before the
// managers and the land are checked, so a failed try also holds the row for the 0.3 seconds.
void GenerateCattleItem::Breed() {
  if (canClick || !animalsJsonModel) return;
  canClick = true;
  StartCoroutine(Unlock());

  AnimalsMgr* mgr = AnimalsMgr::Inst();
  FactoryManager* factory = FactoryManager::Inst();
  if (!mgr || !factory) return;
  InitAnimalData record;
  record.animalID = animalsJsonModel->animalID;
  record.growTime = TimeUtil::GetTimeStamp();
  platform::GameObject* animal = mgr->InitSingleAnimal(record);
  // Leaving here keeps the allowance, the save and the gift count as they were.
  if (!animal) return;  // the land is full: the population manager has said so

  MessageManager::Inst()->DispatchMsg(EventMsgID::EVENT_GAME_SHOWACCELERATE, {animal->transform()});
  if (auto* base = animal->GetComponent<AnimalsBase>()) {
    // The animal keeps the record in its land's list, which outlives this call.
    InitAnimalData& kept =
        factory->AddAnimal(farm_parts::CurrentLandId(), record, farm_parts::StateMachineOf(*base));
    base->SetInitAnimalData(&kept);
  }

  // The count is lowered in the catalogue row itself, which Refresh reads, and then copied to the
  // user data under the animal's id.
  animalsJsonModel->animalMax -= 1;
  Global::Inst()->userData.cUserData.AnimalLeft[animalsJsonModel->animalID] =
      animalsJsonModel->animalMax;
  // Saved after the allowance is written, so a restart sees the new count with the new calf.
  Fram::Utils::SaveLocalGameData();
  Refresh();
  if (animalsJsonModel->animalMax <= 0)
    platform::Debug::Log("今日" + animalsJsonModel->animalName + "养殖数量已达上限");
  FreeGift();
}

// Runs once per successful breed. With a banner rate of 3, the first three breeds only raise the
// counter; the fourth makes it 4, passes the test, resets it to 0 and gives a gift, so gifts come
// every rate + 1 breeds. Counter and gift kind belong to the row, so each cattle kind counts
// separately and remade rows start over.
void GenerateCattleItem::FreeGift() {
  FarmRewards& rewards = FarmRewards::Get();
  rewards.SendType(sEventType::FarmNewCows);
  farmTimes += 1;
  if (farmTimes <= Global::Inst()->gameConfig.cFarmBannerRate) return;
  farmTimes = 0;
  if (isRed)
    rewards.CommonGetRed(sEventType::FarmNewCows, nullptr, false);
  else
    rewards.CommonGetRes(sEventType::FarmNewCows, FarmRewards::kDiamond,
                         Global::Inst()->gameConfig.cPlantClickDiamondValue, nullptr, false);
  // Red envelope and diamonds take turns, switching on the request and not on the server's answer.
  isRed = !isRed;
}

// ---- GenerateCattle -------------------------------------------------------------------------

void GenerateCattle::Init() {
  for (auto& item : items)
    if (item) platform::Destroy(item->gameObject());
  items.clear();
  // Cleared before the checks below, so a fill that stops early leaves no catalogue noted and the
  // next Refresh tries again.
  _catalogue = nullptr;

  platform::GameObject* templ = gameObject()->FindChild("Viewport/Content/Item");
  AnimalsMgr* mgr = AnimalsMgr::Inst();
  if (!templ || !mgr) {
    if (!templ) platform::Debug::LogError("GenerateCattle: 缺少 Viewport/Content/Item");
    return;
  }
  // The template stays hidden as the pattern for the clones, which is why each row is switched on
  // after its Init.
  templ->SetActive(false);
  auto& rows = mgr->AnimalFactory().AnimalsBases();
  _catalogue = &rows;
  // Taken by reference because the row keeps the model's address; a copy would leave it pointing
  // at a dead loop variable.
  for (AnimalsJsonModel& model : rows) {
    platform::GameObject* row = platform::Instantiate(templ, templ->transform()->parent());
    auto* item = row->AddComponent<GenerateCattleItem>();
    item->Init(&model);
    row->SetActive(true);
    items.emplace_back(item);
  }
}

void GenerateCattle::Refresh() {
  AnimalsMgr* mgr = AnimalsMgr::Inst();
  // Compares the address of the catalogue, not its contents. Values changed in place therefore
  // only get a redraw, which covers the breeds left and the button, not the name or the growing
  // time.
  if (!mgr || _catalogue != &mgr->AnimalFactory().AnimalsBases()) {
    Init();
    return;
  }
  for (auto& item : items)
    if (item) item->Refresh();
}

// ---- GenerateCattleView ---------------------------------------------------------------------

void GenerateCattleView::InitChild() {
  platform::GameObject* scroll = gameObject()->FindChild("parent/Scroll View");
  if (!scroll) {
    platform::Debug::LogError("GenerateCattleView: 缺少 parent/Scroll View");
    return;
  }
  _content = scroll->FindChild("Viewport/Content");
  _list = scroll->GetOrAddComponent<GenerateCattle>();
  _list->Init();
  if (scroll->FindChild("Close"))
    ExtendUtil::ButtonAction(scroll, "Close", UIAction::Bind<&GenerateCattleView::Close>(this));
}

void GenerateCattleView::Show() {
  if (_list) _list->Refresh();
  ViewBase::Show();
}

void GenerateCattleView::Close() {
  UIManager::Inst()->HideMidView(UIPath::GENERATECATTLEVIEW);
}

}  // namespace game
