/*
 * Blows the crab's bubbles on a timer, sends each one off from the shared pool, and answers a tap
 * on the crab with the capture screen. CrabAI drives it: StartPaoPao runs on arrival at a walk
 * point and StopPaoPao before the crab leaves, and in between Blow keeps calling PaoPao. InitNpc,
 * reached from the base class's Start, fills the references these methods use. The hint needs
 * SetClick to have run; without it HintLater ends quietly.
 */
#include "farm/visitors/Crab.h"

#include "core/AudioManager.h"
#include "core/MessageManager.h"
#include "core/PoolManager.h"
#include "farm/FarmRandom.h"
#include "farm/behaviour/MoveTarget.h"
#include "farm/behaviour/NodeMgr.h"
#include "farm/camera/CameraUtils.h"
#include "farm/select/SelectType.h"
#include "farm/visitors/CrabAI.h"
#include "farm/visitors/CrabManager.h"
#include "platform/engine/Collider.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ParticleEffect.h"
#include "platform/engine/Resources.h"
#include "platform/nav/NavAgent.h"
#include "state/Global.h"
#include "ui/GameViewTool.h"
#include "ui/UILayer.h"
#include "ui/UIManager.h"

namespace game {

void Crab::InitNpc() {
  if (mover) mover->speed = 20;  // the crab's own pace
  if (selectItem) selectItem->selectType = SelectType::Carb;
  crabAI = platform::Ref<CrabAI>(gameObject()->GetComponent<CrabAI>());
  if (platform::GameObject* pos = gameObject()->FindChild("SpawnPos"))
    spawnPos = platform::Ref<platform::Transform>(pos->transform());
  if (CrabManager* m = CrabManager::Inst())
    spawnParent = platform::Ref<platform::Transform>(m->transform());
  // The flag keeps a repeated InitNpc from adding the listener twice, and tells OnDestroy whether
  // there is one to remove.
  if (!listening_) {
    MessageManager::Inst()->AddListener(EventMsgID::EVENT_GAME_CLICK_CRAB,
                                        MsgCallback::Bind<&Crab::OpenCapture>(this));
    listening_ = true;
  }
}

// The bound callback holds this object's pointer, so it has to leave the message list before the
// crab is gone.
void Crab::OnDestroy() {
  if (listening_)
    MessageManager::Inst()->RemoveListener(EventMsgID::EVENT_GAME_CLICK_CRAB,
                                           MsgCallback::Bind<&Crab::OpenCapture>(this));
  // The hint is not a child of the crab, so destroying the crab would leave it behind.
  if (_clickTipObj) platform::Destroy(_clickTipObj.get());
}

void Crab::OpenCapture(const MsgArgs&) {
  // No catch left today: the capture would end in a video the server refuses.
  if (Global::Inst()->userData.sUserData.DailyHTSYCount <= 0) {
    GameViewTool::Inst()->ShowTip(kNoCatchLeftTip);
    return;
  }
  UIManager::Inst()->ShowMidView(UIPath::CRABVIEW);
}

void Crab::SetClick(platform::GameObject* hintTemplate) {
  if (!hintTemplate) return;
  platform::GameObject* canvas = UIManager::Inst()->Canvas();
  platform::GameObject* timeUi = canvas ? canvas->FindChild("TimeUI") : nullptr;
  platform::GameObject* tip =
      platform::Instantiate(hintTemplate, timeUi ? timeUi->transform() : nullptr);
  tip->SetName("clickTip");
  // Multiplies the template's own scale, so its proportions are kept.
  tip->transform()->SetLocalScale(tip->transform()->localScale() * 90.f);
  _clickTipObj = platform::Ref<platform::GameObject>(tip);
  particleSystem = platform::Ref<platform::ParticleEffect>(
      tip->GetComponentInChildren<platform::ParticleEffect>(true));
}

void Crab::StartPaoPao() {
  isPaoPao_ = true;
  // Stops a running loop first, so two loops cannot blow at once. The first bubble comes one full
  // paopaoDailyTime after this call.
  if (blowing_) StopCoroutine(blowing_);
  blowing_ = StartCoroutine(Blow());
}

void Crab::StopPaoPao() {
  isPaoPao_ = false;
  if (blowing_) StopCoroutine(blowing_);
  blowing_ = {};
  // Ends the taps too: the collider that CrabAI enabled on arrival is closed here. A hint already
  // waiting in clickTip is left to run, since HintLater checks its bubble itself.
  if (crabAI && crabAI->boxCollider) crabAI->boxCollider->SetEnabled(false);
}

platform::Routine Crab::Blow() {
  for (;;) {
    co_await platform::WaitForSeconds{paopaoDailyTime};
    PaoPao();
  }
}

void Crab::PaoPao() {
  if (AudioManager* audio = AudioManager::Inst()) audio->PlayOnce(ToString(GameAudio::PaoPao));
  const auto type = static_cast<SelectType>(FarmRandom::Shared().Range(201, 204));
  // The kind chooses the path, which serves both as the resource to load and as the pool's key. A
  // failed load or spawn returns before the counter below, so it does not count towards the third
  // bubble.
  const std::string pool = MoveTarget::PoolPathOf(type);
  auto* bubbleTemplate = platform::Resources::Load<platform::GameObject>(pool);
  if (!bubbleTemplate) return;
  platform::GameObject* bubble = PoolManager::Inst()->SceneObjectSpawn(
      pool, bubbleTemplate, spawnParent ? spawnParent.get() : nullptr, false);
  if (!bubble) return;
  bubble->transform()->SetPosition(spawnPos ? spawnPos->position() : transform()->position());
  bubble->transform()->SetLocalScale({0, 0, 0});
  if (auto* item = bubble->GetComponent<SelectItem>()) item->selectType = type;
  auto* flight = bubble->GetComponent<MoveTarget>();
  CrabManager* manager = CrabManager::Inst();
  NodeMgr* targets = manager ? manager->targetMgr() : nullptr;
  // With no MoveTarget or no target points the bubble stays where it spawned. The empty check also
  // keeps size() - 1 from becoming -1 as the upper bound.
  if (flight && targets && !targets->gameObject()->children().empty()) {
    flight->_selectType = type;
    const auto& points = targets->gameObject()->children();
    const int pick = FarmRandom::Shared().Range(0, static_cast<int32_t>(points.size()) - 1);
    // Captures nothing and gets path and object as arguments, so it does not depend on the crab
    // still existing when the flight ends.
    flight->CompleteFun = [](const std::string& path, platform::GameObject* pickup) {
      PoolManager::Inst()->SceneObjectDespawn(path, pickup);
    };
    flight->SetTarget(points[static_cast<size_t>(pick)]->transform(),
                      spawnParent ? spawnParent.get() : nullptr);
  }
  // At the default 3 s the third bubble comes 9 s into a stand and its hint is due at 17 s, just
  // before the sixth bubble at 18 s replaces the wait. The count is not reset by StartPaoPao, so
  // it carries over to the next stand.
  if (++paopaoNum < 3) return;
  paopaoNum = 0;
  _currentPaoPaoObj = platform::Ref<platform::GameObject>(bubble);
  if (clickTip) StopCoroutine(clickTip);
  clickTip = StartCoroutine(HintLater(_currentPaoPaoObj));
}

platform::Routine Crab::HintLater(platform::Ref<platform::GameObject> bubble) {
  co_await platform::WaitForSeconds{kHintSeconds};
  // The bubble may have been tapped or returned to the pool during the wait; then no hint is
  // shown.
  if (!bubble || !bubble->activeInHierarchy() || !_clickTipObj) co_return;
  _clickTipObj->transform()->SetPosition(CameraUtils::CameraObjW2U(bubble.get()));
  if (particleSystem) particleSystem->Play();
}

}  // namespace game
