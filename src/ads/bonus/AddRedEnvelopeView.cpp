#include "ads/bonus/AddRedEnvelopeView.h"

#include "ads/bonus/BonusHooks.h"
#include "core/MessageManager.h"
#include "platform/engine/Transform.h"
#include "ui/UILayer.h"

namespace game {

namespace {

// The found object: a scene object or its transform, by pointer or by Ref; none otherwise.
platform::GameObject* FoundObject(const MsgArgs& args, size_t index) {
  if (auto obj = TryArgAs<platform::GameObject*>(args, index)) return *obj;
  if (auto t = TryArgAs<platform::Transform*>(args, index))
    return *t ? (*t)->gameObject() : nullptr;
  return nullptr;
}

}  // namespace

const char* AddRedEnvelopeView::Path() const {
  return UIPath::ADDREDENVELOPEVIEW;
}

void AddRedEnvelopeView::InitChild() {
  BonusPopupView::InitChild();
  MessageManager::Inst()->AddListener(EventMsgID::EVENT_GAME_ADD_REDREWARD,
                                      MsgCallback::Bind<&AddRedEnvelopeView::AddRedReward>(this));
}

void AddRedEnvelopeView::OnDestroy() {
  if (auto* bus = MessageManager::Inst())
    bus->RemoveListener(EventMsgID::EVENT_GAME_ADD_REDREWARD,
                        MsgCallback::Bind<&AddRedEnvelopeView::AddRedReward>(this));
}

void AddRedEnvelopeView::AddRedReward(const MsgArgs& args) {
  if (auto type = TryArgAs<game::sEventType>(args, 0))
    sEventType = *type;
  else if (auto number = TryArgAs<int32_t>(args, 0))
    sEventType = static_cast<game::sEventType>(*number);

  // A new opening: what the last one found is forgotten.
  curBubble = nullptr;
  moveTarget = nullptr;
  modeClickAniController = nullptr;
  platform::GameObject* obj = FoundObject(args, 1);
  if (!obj) return;

  const BonusHooks& hooks = BonusHooks::Get();
  if (obj->activeInHierarchy())
    if (MoveTarget* move = obj->GetComponent<MoveTarget>()) {
      curBubble = obj;
      moveTarget = move;
      move->PauseDT();
    }
  if (hooks.carClickAniOf)
    if (platform::Component* car = hooks.carClickAniOf(obj)) {
      curBubble = obj;
      modeClickAniController = car;
    }
  // A small visitor's envelope is taken with the offer: the animal goes at once.
  if (obj->activeInHierarchy() && hooks.isSmallVisitor && hooks.isSmallVisitor(obj))
    platform::Destroy(obj);
}

bool AddRedEnvelopeView::StillMoving() const {
  platform::GameObject* obj = curBubble.get();
  return obj && moveTarget && obj->activeInHierarchy() &&
         obj->GetComponent<MoveTarget>() == moveTarget.get();
}

void AddRedEnvelopeView::Granted(const RewardVideoCheckBack&) {
  if (moveTarget && StillMoving()) moveTarget->OnCompleteCallBack();
  const BonusHooks& hooks = BonusHooks::Get();
  if (platform::Component* car = modeClickAniController.get())
    if (curBubble && hooks.carClickAniOf && hooks.carClickAniOf(curBubble.get()) == car &&
        hooks.playCarDelayedAni)
      hooks.playCarDelayedAni(car);
  // Forgotten before hiding, so that hiding does not resume a finished flight.
  moveTarget = nullptr;
  modeClickAniController = nullptr;
  HidePopup();
}

void AddRedEnvelopeView::CloseBtn() {
  HidePopup();
}

void AddRedEnvelopeView::Hide() {
  BonusPopupView::Hide();
  // Closed without a reward (by its button, or put away by another popup): the object that
  // was held moves on.
  if (moveTarget && StillMoving()) moveTarget->RestartDT();
  moveTarget = nullptr;
}

}  // namespace game
