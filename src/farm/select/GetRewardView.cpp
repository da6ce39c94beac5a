/*
 * Takes a ripe animal from the tap to its removal from the farm. The bus event stores the animal
 * with its data and state machine; either button then asks for a reward, and the reward's callback
 * calls GetAnimal, which frees the land, drops the record, despawns the animal and clears the
 * stored members. Those cleared members are what makes a later callback for the same animal end
 * without effect. The callbacks hold a reference to the popup that they test first, since an
 * answer can come after the popup is gone.
 */
#include "farm/select/GetRewardView.h"

#include <string>

#include "core/Loom.h"
#include "core/MessageManager.h"
#include "farm/AnimalsBase.h"
#include "farm/FactoryManager.h"
#include "farm/select/AnimalBaseView.h"
#include "farm/select/FarmParts.h"
#include "farm/select/FarmRewards.h"
#include "platform/engine/Log.h"
#include "platform/ui/Selectable.h"
#include "state/Global.h"
#include "ui/ExtendUtil.h"
#include "ui/GameViewTool.h"
#include "ui/UILayer.h"
#include "ui/UIManager.h"

namespace game {

void GetRewardView::InitChild() {
  platform::GameObject* self = gameObject();
  if (platform::GameObject* node = self->FindChild("bg"))
    bg = dynamic_cast<platform::RectTransform*>(node->transform());
  if (self->FindChild("bg/close"))
    ExtendUtil::ButtonAction(self, "bg/close", UIAction::Bind<&GetRewardView::CloseView>(this));
  if (platform::GameObject* ad = self->FindChild("bg/adRewardBtn")) {
    _adRewardBtn = ad->GetComponent<platform::Button>();
    ExtendUtil::ButtonAction(self, "bg/adRewardBtn",
                             UIAction::Bind<&GetRewardView::AdReward>(this));
  }
  if (self->FindChild("bg/normalRewardBtn"))
    ExtendUtil::ButtonAction(self, "bg/normalRewardBtn",
                             UIAction::Bind<&GetRewardView::NormalReward>(this));
  // The popup listens from its set-up until OnDestroy, not just while shown, so each tap can
  // replace the animal it holds.
  MessageManager::Inst()->AddListener(EventMsgID::EVENT_GAME_SHOWCLICKANIMALNIEW,
                                      MsgCallback::Bind<&GetRewardView::ShowClickAnimal>(this));
}

void GetRewardView::OnDestroy() {
  MessageManager::Inst()->RemoveListener(EventMsgID::EVENT_GAME_SHOWCLICKANIMALNIEW,
                                         MsgCallback::Bind<&GetRewardView::ShowClickAnimal>(this));
}

// Arguments that lead to no animal clear all three members, and GetAnimal then returns at its
// first test.
void GetRewardView::ShowClickAnimal(const MsgArgs& args) {
  platform::GameObject* animal = AnimalObjectOf(args);
  animalsBase = animal ? animal->GetComponent<AnimalsBase>() : nullptr;
  animalData = animalsBase ? animalsBase->animalData : nullptr;
  fSMBase = animalsBase ? animalsBase->fsm : platform::Ref<FSMBase>();
}

void GetRewardView::Show() {
  _collecting = false;
  const int32_t offset = FarmRewards::Get().PlayBannerAndInt();
  if (Global::Inst()->isHaveBanner && bg) {
    platform::Vector3 at = bg->localPosition();
    // The height is set outright, not added to the resting 140. The offset is halved as a whole
    // number first: 301 gives 150, so y becomes −150.
    at.y = static_cast<float>(-(offset / 2));
    bg->SetLocalPosition(at);
  }
  ViewBase::Show();
}

void GetRewardView::Hide() {
  ViewBase::Hide();
  if (Global::Inst()->isHaveBanner) FarmRewards::Get().HideBanner();
  // The callback keeps its own reference to the panel and tests it, because it may run after this
  // view is gone.
  platform::Ref<platform::RectTransform> panel = bg;
  auto putBack = [panel](const std::any&) {
    if (panel) panel->SetLocalPosition(kBgPosition);
  };
  if (HideDailyTime() > 0) {
    Loom::Initialize();
    Loom::QueueOnMainThread(putBack, {}, HideDailyTime());
  } else {
    putBack({});
  }
}

void GetRewardView::CloseView() {
  UIManager::Inst()->HideMidView(UIPath::GETREWARDVIEW);
}

void GetRewardView::NormalReward() {
  if (_collecting) return;
  // Set before the request goes out, so a second press while the server decides asks for nothing.
  // Only Show clears it: after a refusal the popup has to be opened again.
  _collecting = true;
  platform::Debug::Log("普通收取  奖励");
  platform::Ref<GetRewardView> self(this);
  FarmRewards::Get().CommonGetRed(
      sEventType::CommonGetCows,
      [self] {
        if (self) self->GetAnimal();
      },
      true);
  FarmRewards::Get().PlayADQuanpin();
}

void GetRewardView::AdReward() {
  if (_collecting) return;
  platform::Ref<GetRewardView> self(this);
  // No lock here: a video closed early leaves the button to be pressed again, a second video
  // inside the cool-down is refused by the video flow, and a repeated confirmation finds the
  // animal already collected.
  FarmRewards::Get().PlayAD(sEventType::RewardGetCows, [self] {
    if (!self) return;
    // Hide leaves the stored animal alone, so GetAnimal can still collect it after the popup has
    // closed.
    self->CloseView();
    self->GetAnimal();
  });
  platform::Debug::Log("看广告收取  奖励");
}

void GetRewardView::GetAnimal() {
  AnimalsBase* animal = animalsBase.get();
  if (!animal || !animalData || !fSMBase || !animal->initAnimalData()) return;
  if (animalData->growType == AnimalGrowType::TakeAway) {
    // The animal's own land, whatever land was tapped since.
    farm_parts::Released land = farm_parts::ReleaseFromOwnLand(*animal);
    // The land id itself serves as the message id: land 3 with 4 animals left sends message 3 with
    // the argument 4.
    if (land.ok) MessageManager::Inst()->DispatchMsg(land.landId, {land.animalsNum});
    // Read now because animalData is cleared before the task report and the task message need the
    // kind.
    const int32_t kind = animalData->animalID;
    if (FactoryManager* factory = FactoryManager::Inst())
      factory->RemoveAnimal(land.landId, animal->initAnimalData(), fSMBase.get());
    // Despawning comes after the factory call, which still needs the animal's record and state
    // machine.
    animal->DespawnAnimal();
    animalsBase = nullptr;
    animalData = nullptr;
    fSMBase = nullptr;
    FarmRewards::Get().TaskCheck(std::to_string(kind), 1);
    MessageManager::Inst()->DispatchMsg(EventMsgID::EVENT_GAME_REFRETASKDATA, {kind});
  } else {
    GameViewTool::Inst()->ShowTip("不可收取，牛牛还未长大");
  }
  CloseView();
}

}  // namespace game
