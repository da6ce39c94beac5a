/*
 * Binds the panel's widgets once, then lets bus events drive it: a show event picks the animal,
 * LateUpdate redraws while the panel is visible, and the button sends a paid request whose success
 * ripens the animal. Visibility lives in the canvas group's alpha, not in the object's active
 * state, so a hidden panel keeps its listeners. Init has to run before any of this works.
 */
#include "farm/select/AnimalBaseView.h"

#include "core/MessageManager.h"
#include "farm/AnimalsBase.h"
#include "farm/GrowSystem.h"
#include "farm/select/FarmRewards.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Log.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransformUtility.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "session/Utils.h"
#include "state/Global.h"
#include "ui/ExtendUtil.h"
#include "ui/GameViewTool.h"

namespace game {

// Tries a transform, an object, then an AnimalsBase component; the first that is present and not
// null wins.
platform::GameObject* AnimalObjectOf(const MsgArgs& args, size_t index) {
  if (auto t = TryArgAs<platform::Transform*>(args, index); t && *t) return (*t)->gameObject();
  if (auto g = TryArgAs<platform::GameObject*>(args, index); g && *g) return *g;
  if (auto c = TryArgAs<AnimalsBase*>(args, index); c && *c) return (*c)->gameObject();
  return nullptr;
}

AnimalBaseView* AnimalBaseView::AttachTo(platform::GameObject* node) {
  if (!node) return nullptr;
  auto* view = node->GetOrAddComponent<AnimalBaseView>();
  view->Init();
  return view;
}

void AnimalBaseView::Init() {
  // AttachTo and Start both come here, and a second pass would register the listeners twice.
  if (isInit) return;
  // Set before the lookups, so a panel without "parent" logs once and is not tried again.
  isInit = true;
  platform::GameObject* self = gameObject();
  parent = self->FindChild("parent");
  if (!parent) {
    platform::Debug::LogError("AnimalBaseView: 缺少 parent");
    return;
  }
  if (platform::GameObject* btn = parent->FindChild("getBtn")) {
    _accelerateBtn = btn->GetComponent<platform::Button>();
    if (_accelerateBtn)
      ExtendUtil::ButtonAction(_accelerateBtn.get(),
                               UIAction::Bind<&AnimalBaseView::Accelerate>(this));
  }
  timeTex = parent->FindChildComponent<platform::Text>("timebg/timeTex");
  timeImg = parent->FindChildComponent<platform::Image>("timebg/timeImg");
  canvasGroup = self->GetOrAddComponent<platform::CanvasGroup>();
  SetVisible(false);

  auto* bus = MessageManager::Inst();
  bus->AddListener(EventMsgID::EVENT_GAME_SHOWACCELERATE,
                   MsgCallback::Bind<&AnimalBaseView::ShowAccelerate>(this));
  // The HUD fades the panel on the same event; following it here keeps the panel right
  // whichever of the two is listening.
  bus->AddListener(EventMsgID::EVENT_GAME_SETACTIVEGETBTN,
                   MsgCallback::Bind<&AnimalBaseView::SetActiveGetBtn>(this));
}

void AnimalBaseView::Start() {
  Init();
}

void AnimalBaseView::OnDestroy() {
  // Without Init there are no listeners to remove.
  if (!isInit) return;
  auto* bus = MessageManager::Inst();
  bus->RemoveListener(EventMsgID::EVENT_GAME_SHOWACCELERATE,
                      MsgCallback::Bind<&AnimalBaseView::ShowAccelerate>(this));
  bus->RemoveListener(EventMsgID::EVENT_GAME_SETACTIVEGETBTN,
                      MsgCallback::Bind<&AnimalBaseView::SetActiveGetBtn>(this));
}

void AnimalBaseView::ShowAccelerate(const MsgArgs& args) {
  platform::GameObject* animal = AnimalObjectOf(args);
  if (!animal) return;
  currentAnimal = animal;
  _animalsBase = animal->GetComponent<AnimalsBase>();
  _animalData = _animalsBase ? _animalsBase->animalData : nullptr;
  // The model's head where there is one; the growth bar's anchor otherwise.
  platform::GameObject* head = animal->FindChild("head");
  if (!head) head = animal->FindChild("headFx");
  transHead = head ? head : animal;
  // Placed before it is shown, so the panel does not appear at the previous animal's position
  // first.
  FollowHead();
  SetVisible(true);
}

void AnimalBaseView::SetActiveGetBtn(const MsgArgs& args) {
  // Only hides: true changes nothing, and a missing argument counts as false. Showing needs an
  // animal and goes through ShowAccelerate.
  if (!ArgAs<bool>(args, 0, false)) SetVisible(false);
}

void AnimalBaseView::SetVisible(bool visible) {
  if (!canvasGroup) return;
  canvasGroup->SetAlpha(visible ? 1.f : 0.f);
  canvasGroup->SetInteractable(visible);
  // An invisible panel that still blocked raycasts would swallow taps meant for what lies behind
  // it.
  canvasGroup->blocksRaycasts = visible;
}

bool AnimalBaseView::IsVisible() const {
  // Anything below full alpha counts as hidden, so a panel that is partly faded from outside stops
  // updating too.
  return canvasGroup && canvasGroup->alpha() >= 1.f;
}

void AnimalBaseView::LateUpdate() {
  if (!IsVisible() || !transHead || !currentAnimal || !_animalsBase || !_animalData) return;
  // TakeAway is the ripe state, in which there is nothing left to speed up.
  if (_animalData->growType == AnimalGrowType::TakeAway) {
    if (timeTex) timeTex->SetText("");
    SetVisible(false);
    return;
  }
  const float total = _animalData->growTotalTime;
  GrowSystem* grow = _animalsBase->growSystem();
  const float remaining = grow ? grow->RemainingTime() : 0.f;
  if (timeTex) timeTex->SetText(ExtendUtil::ToTimeMin_Sec(remaining));
  // The fill shrinks with the time left: 30 remaining of 120 gives 0.25. The test on total avoids
  // a division by zero.
  if (timeImg && total > 0) timeImg->SetFillAmount(remaining / total);
  FollowHead();
}

// Goes from the head's world position to screen pixels, then onto the plane of the parent
// rectangle, using the camera that the panel's canvas takes its events from. The position stays as
// it was when any link is missing.
void AnimalBaseView::FollowHead() {
  platform::Camera* cam = platform::Camera::main();
  auto* rect = dynamic_cast<platform::RectTransform*>(transform());
  auto* within = rect ? dynamic_cast<platform::RectTransform*>(rect->parent()) : nullptr;
  if (!cam || !transHead || !within) return;
  platform::Vector3 s = cam->WorldToScreenPoint(transHead->transform()->position());
  // A point behind the camera still projects to screen coordinates, but meaningless ones, so the
  // last position is kept.
  if (s.z <= 0) return;
  platform::Vector3 world;
  if (platform::RectTransformUtility::ScreenPointToWorldPointInRectangle(
          within, {s.x, s.y}, platform::RectTransformUtility::EventCameraOf(gameObject()), world))
    rect->SetPosition(world);
}

void AnimalBaseView::Accelerate() {
  // Checks the local balance before any request is sent; exactly 20 diamonds are enough.
  if (Global::Inst()->userData.sUserData.Diamond < kSpeedUpDiamonds) {
    GameViewTool::Inst()->ShowTip("加速失败，钻石数量不够");
  } else {
    // Held by value because the panel may be showing another animal, or be gone, when the reply
    // arrives. The callback therefore uses this reference and not the panel's own fields.
    platform::Ref<AnimalsBase> animal = _animalsBase;
    // The diamonds go when the server has granted the speed-up, and the animal ripens then;
    // a refused or lost request costs nothing.
    FarmRewards::Get().CommonGetRes(
        sEventType::SkipGrowth, FarmRewards::kDiamond, -kSpeedUpDiamonds,
        [animal] {
          Fram::Utils::ChangeUserDiamond(-kSpeedUpDiamonds, true);
          if (animal) animal->AccelerateAnimal();
        },
        true);
  }
  // Hides at once in both cases, without waiting for the reply, so the button cannot be pressed
  // again until the panel is next shown.
  SetVisible(false);
}

}  // namespace game
