/*
 * Turns a tap on a farm object into its action, chosen by SelectType: a bus event, a reward
 * request or a reward panel. PanelRule then decides whether the speed-up panel must go. Animal and
 * cattle factory taps leave as bus events that this object also listens for, so ClickAnimals and
 * ClickCattleFactory finish them, and other senders of those events get the same handling. The
 * listeners last exactly as long as the object.
 */
#include "farm/select/ClickSelect.h"

#include <string>

#include "core/MessageManager.h"
#include "farm/AnimalsBase.h"
#include "farm/FarmRandom.h"
#include "farm/LockItem.h"
#include "farm/select/AnimalBaseView.h"
#include "farm/select/FarmParts.h"
#include "farm/select/FarmRewards.h"
#include "platform/text/Decimal.h"
#include "session/Utils.h"
#include "state/Global.h"
#include "ui/GameViewTool.h"
#include "ui/UILayer.h"
#include "ui/UIManager.h"

namespace game {

namespace {

constexpr int32_t kPickupMin = 1;
constexpr int32_t kPickupMax = 5;

int32_t PickupAmount() {
  return FarmRandom::Shared().Range(kPickupMin, kPickupMax);
}

// False as well for a null object, one without AnimalsBase, or an animal whose data is not set.
bool IsRipe(const platform::GameObject* obj) {
  auto* animal = obj ? obj->GetComponent<AnimalsBase>() : nullptr;
  return animal && animal->animalData && animal->animalData->growType == AnimalGrowType::TakeAway;
}

}  // namespace

ClickSelect::ClickSelect() {
  auto* bus = MessageManager::Inst();
  bus->AddListener(EventMsgID::EVENT_GAME_CLICKANIMAL,
                   MsgCallback::Bind<&ClickSelect::ClickAnimals>(this));
  bus->AddListener(EventMsgID::EVENT_GAME_CLICKCattleFactory,
                   MsgCallback::Bind<&ClickSelect::ClickCattleFactory>(this));
  // The speed-up panel lives on the game view; the view attaches it when it is made, and the
  // farm makes sure of it here, so a tap always finds it listening.
  if (UIManager::Inst()->IsShow(UIPath::GAMEVIEW))
    if (platform::GameObject* view = UIManager::Inst()->GetViewObject(UIPath::GAMEVIEW))
      AnimalBaseView::AttachTo(view->FindChild("AnimalBaseView"));
}

// The bus callbacks are bound to this object, so they must be removed before it goes, with the
// same bindings the constructor added.
ClickSelect::~ClickSelect() {
  auto* bus = MessageManager::Inst();
  bus->RemoveListener(EventMsgID::EVENT_GAME_CLICKANIMAL,
                      MsgCallback::Bind<&ClickSelect::ClickAnimals>(this));
  bus->RemoveListener(EventMsgID::EVENT_GAME_CLICKCattleFactory,
                      MsgCallback::Bind<&ClickSelect::ClickCattleFactory>(this));
}

void ClickSelect::ClickSelectItem(SelectType selectType, platform::GameObject* obj) {
  const bool overUi = Fram::Utils::IsClickPointInUI();
  // Nothing happens for a tap over the UI, not even hiding the panel. Past this point overUi is
  // false.
  if (overUi) return;
  FarmRewards& rewards = FarmRewards::Get();
  auto* bus = MessageManager::Inst();
  switch (selectType) {
    case SelectType::Animal:
      if (obj) bus->DispatchMsg(EventMsgID::EVENT_GAME_CLICKANIMAL, {obj->transform()});
      break;
    case SelectType::CattleFactory:
      CattleFactoryTap(obj);
      break;
    case SelectType::Diamond:
      // The pickup is completed before the reward is requested, and no callback is passed, so
      // nothing here waits for the outcome.
      farm_parts::CompletePickup(obj);
      rewards.CommonGetRes(sEventType::CommonCrabBubble, FarmRewards::kDiamond, PickupAmount(),
                           nullptr, true);
      break;
    case SelectType::RedEnvelope:
      GameViewTool::Inst()->ShowAddRedReward(sEventType::BuildingRewardVideo, obj);
      break;
    case SelectType::SmallAnimalRewardRed:
      GameViewTool::Inst()->ShowAddRedReward(sEventType::LittleAnimalRewardVideo, obj);
      break;
    // The three kinds share one event without arguments, so listeners cannot tell from it which
    // kind was tapped.
    case SelectType::SmallAnimalCommonRed:
    case SelectType::SmallAnimalDiamond:
    case SelectType::SmallAnimalExp:
      bus->DispatchMsg(EventMsgID::EVENT_GAME_CLICK_SMALLANIMAL, {});
      break;
    case SelectType::Carb:
      bus->DispatchMsg(EventMsgID::EVENT_GAME_CLICK_CRAB, {});
      break;
    case SelectType::RewardCarbBubble:
      // Paused rather than completed, unlike the plain bubbles below, and the object is handed on
      // to the reward panel.
      farm_parts::PausePickup(obj);
      GameViewTool::Inst()->ShowAddRedReward(sEventType::CrabBubbleRewardVideo, obj);
      break;
    case SelectType::CommonRedCarbBubble:
      farm_parts::CompletePickup(obj);
      rewards.CommonGetRed(sEventType::CommonRedCrabBubble, nullptr, true);
      break;
    case SelectType::DiamondCarbBubble:
      farm_parts::CompletePickup(obj);
      rewards.CommonGetRes(sEventType::CommonCrabBubble, FarmRewards::kDiamond, PickupAmount(),
                           nullptr, true);
      break;
    case SelectType::DiamondCarbExp:
      farm_parts::CompletePickup(obj);
      rewards.CommonGetRes(sEventType::CommonCrabBubble, FarmRewards::kExp, PickupAmount(), nullptr,
                           true);
      break;
    // These have no action of their own but still reach PanelRule, where all except Test hide the
    // speed-up panel.
    case SelectType::NPCGift:
    case SelectType::Land:
    case SelectType::Lock:
    case SelectType::Test:
      break;
  }
  PanelRule(selectType, obj, overUi);
}

// Types that fall to the default, such as the small animals and the red bubbles, leave the
// speed-up panel as it is.
void ClickSelect::PanelRule(SelectType selectType, platform::GameObject* obj, bool overUi) {
  bool hide = false;
  switch (selectType) {
    case SelectType::Animal:
      // A tap on a growing animal asks for the panel to be shown, so hiding it here would undo
      // that same tap. Only a ripe animal, which opens the reward view instead, dismisses it.
      hide = IsRipe(obj);
      break;
    case SelectType::CattleFactory:
    case SelectType::Diamond:
    case SelectType::RedEnvelope:
    case SelectType::Carb:
    case SelectType::DiamondCarbBubble:
    case SelectType::NPCGift:
    case SelectType::Lock:
      hide = true;
      break;
    case SelectType::Land:
      hide = !overUi;
      break;
    default:
      break;
  }
  if (hide) MessageManager::Inst()->DispatchMsg(EventMsgID::EVENT_GAME_SETACTIVEGETBTN, {false});
}

// Ripe animals open the reward view; those in any other state get the speed-up panel. Either way
// the animal's land becomes the current one. An argument that names no animal, or one without
// data, changes nothing.
void ClickSelect::ClickAnimals(const MsgArgs& args) {
  platform::GameObject* obj = AnimalObjectOf(args);
  auto* animal = obj ? obj->GetComponent<AnimalsBase>() : nullptr;
  if (!animal || !animal->animalData) return;
  if (animal->animalData->growType == AnimalGrowType::TakeAway) {
    UIManager::Inst()->ShowViewWithListener(UILayer::MIDDLE_UI, UIPath::GETREWARDVIEW,
                                            EventMsgID::EVENT_GAME_SHOWCLICKANIMALNIEW,
                                            {obj->transform()});
  } else {
    MessageManager::Inst()->DispatchMsg(EventMsgID::EVENT_GAME_SHOWACCELERATE, {obj->transform()});
  }
  farm_parts::MakeAnimalLandCurrent(*animal);
}

void ClickSelect::CattleFactoryTap(platform::GameObject* obj) {
  // The factory sits below its land slot, which carries the lock.
  LockItem* slot = nullptr;
  // Climbs from the tapped object itself towards the root and stops at the nearest LockItem. A
  // null object skips the loop and leaves by the check below, so obj is not null from there on.
  for (platform::GameObject* at = obj; at && !slot;
       at = at->transform()->parent() ? at->transform()->parent()->gameObject() : nullptr)
    slot = at->GetComponent<LockItem>();
  if (!slot) return;
  const int32_t level = Global::Inst()->userData.level;
  // A land whose unlock level cannot be read stays locked.
  const std::optional<int32_t> lockLevel = platform::ParseDecimal<int32_t>(slot->lockLevel);
  // Reaching the unlock level is enough: with lockLevel "5", level 4 gets the tip and level 5 goes
  // on.
  if (!lockLevel || level < *lockLevel) {
    GameViewTool::Inst()->ShowTip("到" + slot->lockLevel + "级才能解锁");
    return;
  }
  if (slot->animalsMaxCount < slot->animalsCount) {
    GameViewTool::Inst()->ShowTip("超过生产数量，请先收取成年的动物");
    return;
  }
  // Done before the event goes out, so the land is already current when ClickCattleFactory opens
  // its view.
  farm_parts::MakeSlotLandCurrent(*slot);
  MessageManager::Inst()->DispatchMsg(EventMsgID::EVENT_GAME_CLICKCattleFactory, {obj});
}

// Ignores the event's arguments and does not repeat the lock and count checks. Those, and the
// choice of the current land, belong to CattleFactoryTap, so any other sender of the event has to
// see to them first.
void ClickSelect::ClickCattleFactory(const MsgArgs&) {
  UIManager::Inst()->ShowMidView(UIPath::GENERATECATTLEVIEW);
}

}  // namespace game
