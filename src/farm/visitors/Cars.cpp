/*
 * Drives the farm's cars back and forth between two turn points and runs the cycle of the gift
 * each one carries. The controller's SetAniShow_Hide is the common switch: gift, tap collider,
 * mover and animation go on or off together, and a timer turns them on again after dailyTime. The
 * drive pauses at each point and asks the controller whether the gift is still out before moving
 * on. The manager restarts all the cycles and finds a driving car in view.
 */
#include "farm/visitors/Cars.h"

#include "farm/behaviour/NodeMgr.h"
#include "farm/camera/CameraUtils.h"
#include "farm/camera/LookAtCamera.h"
#include "farm/visitors/NPCBase.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Collider.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ParticleEffect.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Time.h"
#include "platform/nav/NavAgent.h"
#include "platform/render/SceneRenderers.h"
#include "session/Utils.h"

namespace game {

// ---- the drive ------------------------------------------------------------------------------

NodeMgr* CarAI::nodeMgr() const {
  return nodeMgr_.Get(gameObject());
}

platform::Transform* CarAI::Point(int index) const {
  return TurnPoint(nodeMgr(), index);
}

void CarAI::Start() {
  // The argument is ignored; the node set comes from the car's own nodeMgr_ reference.
  Init(nullptr);
  if (animator) animator->SetBool("isStand", true);
  if (platform::GameObject* fx = EffectUnderTimeUi(gameObject()))
    Fx = platform::Ref<platform::ParticleEffect>(fx->GetComponent<platform::ParticleEffect>());
  head = platform::Ref<platform::GameObject>(gameObject()->FindChild("head"));
}

void CarAI::Init(NodeMgr*) {
  carClickAniController =
      platform::Ref<CarClickAniController>(gameObject()->GetComponent<CarClickAniController>());
  animator = platform::Ref<platform::Animator>(gameObject()->GetComponent<platform::Animator>());
  target = platform::Ref<platform::Transform>(Point(targetIndex));
}

void CarAI::AUpdate() {
  if (!target || !Fram::Utils::GuideIsOver()) return;
  const platform::Vector3 to = target->position();
  if (ai && ai->enabled()) ai->SetDestination(to);
  const float distance = platform::Vector3::Distance(transform()->position(), to);
  // The distance is cut to a whole number before the comparison: with a stopDis of 2, 2.9 counts
  // as arrived and 3.0 does not. isMoveComplete lets each arrival through once, so a single
  // TurnAfterStop runs per stop.
  if (static_cast<int>(distance) > stopDis || isMoveComplete) return;
  isMoveComplete = true;
  if (ai) ai->SetEnabled(false);
  ++targetIndex;
  StartCoroutine(TurnAfterStop());
}

platform::Routine CarAI::TurnAfterStop() {
  co_await platform::WaitForSeconds{kStopSeconds};
  // targetIndex is counted up at every stop and the remainder picks the point: 1 gives point 1, 2
  // gives point 0, 3 gives point 1. The target is set before the gift is checked, so a car held
  // back here already has its next point when the cycle starts it again.
  target = platform::Ref<platform::Transform>(Point(targetIndex % 2));
  // A car whose gift was taken meanwhile stands until its cycle gives it back.
  if (carClickAniController && !carClickAniController->giftShown()) co_return;
  isMoveComplete = false;
  if (ai) ai->SetEnabled(true);
}

void CarAI::Update() {
  AIBase::Update();
  // A standing car neither plays the effect nor adds to its timer; the time gathered so far is
  // kept for when it drives again.
  if (!ai || !ai->enabled()) return;
  fxTime += platform::Time::deltaTime();
  if (fxTime < totalFxTime) return;
  fxTime = 0;
  if (!Fx || !head) return;
  // The position is worked out afresh for each play and not updated in between.
  Fx->transform()->SetPosition(CameraUtils::CameraObjW2U(head.get()));
  Fx->Play();
}

void CarAI::Register() {
  // A repeated call keeps the first registration.
  if (platform::ComponentRegistry::Has("CarAI")) return;
  platform::ComponentRegistry::Register<CarAI>("CarAI", [](CarAI& a, platform::FieldReader& r) {
    std::string path;
    if (r.Read("nodeMgr", path)) a.nodeMgr_.SetPath(path);
    r.Read("stopDis", a.stopDis);
    r.Read("totalFxTime", a.totalFxTime);
  });
}

// ---- the gift box ---------------------------------------------------------------------------

void RedLiBao::Init() {
  lookAtCamera = platform::Ref<LookAtCamera>(gameObject()->GetOrAddComponent<LookAtCamera>());
  if (platform::GameObject* box = gameObject()->FindChild("LiBao"))
    meshRenderer = platform::Ref<platform::render::SpriteRenderer>(
        box->GetComponent<platform::render::SpriteRenderer>());
}

void RedLiBao::SetShow(bool on) {
  if (lookAtCamera) lookAtCamera->SetEnabled(on);
  if (meshRenderer) meshRenderer->SetEnabled(on);
}

// The renderer's enabled flag is the only record of whether the gift is out. Without a renderer
// this is false, so the car does not drive on after a stop and the manager passes it over.
bool RedLiBao::shown() const {
  return meshRenderer && meshRenderer->enabled();
}

void RedLiBao::Register() {
  if (platform::ComponentRegistry::Has("RedLiBao")) return;
  platform::ComponentRegistry::Register<RedLiBao>("RedLiBao");
}

// ---- the gift cycle -------------------------------------------------------------------------

void CarClickAniController::Awake() {
  Awake_Init();
}

void CarClickAniController::Awake_Init() {
  // Lets the set-up run once, however often it is called.
  if (setUp_) return;
  setUp_ = true;
  boxCollider =
      platform::Ref<platform::BoxCollider>(gameObject()->GetComponent<platform::BoxCollider>());
  aIBase = platform::Ref<CarAI>(gameObject()->GetComponent<CarAI>());
  if (platform::GameObject* box = gameObject()->FindChild("LiBao")) {
    redLiBao = platform::Ref<RedLiBao>(box->GetOrAddComponent<RedLiBao>());
    redLiBao->Init();
  }
  // During the guide the cars stand without their gift.
  SetAniShow_Hide(false);
  // Once the guide is over the cycle starts by itself; before that the car waits for
  // CarManager::Init to start it.
  if (Fram::Utils::GuideIsOver()) Init();
}

void CarClickAniController::Init() {
  SetAniShow_Hide(false);
  DeilyShowAni();
}

void CarClickAniController::DeilyShowAni() {
  SetAniShow_Hide(false);
  // A delay still running has to be stopped first. With a dailyTime of 30 and a restart at second
  // 20, the old one would show the gift at 30 instead of 50.
  if (cycle_) StopCoroutine(cycle_);
  cycle_ = StartCoroutine(GiftLater());
}

platform::Routine CarClickAniController::GiftLater() {
  co_await platform::WaitForSeconds{dailyTime};
  SetAniShow_Hide(true);
}

void CarClickAniController::SetAniShow_Hide(bool on) {
  if (boxCollider) boxCollider->SetEnabled(on);
  if (redLiBao) redLiBao->SetShow(on);
  if (aIBase) {
    if (aIBase->mover()) aIBase->mover()->SetEnabled(on);
    // While the gift is hidden this blocks the arrival step in AUpdate; showing the gift clears
    // it, so the next arrival counts again.
    aIBase->isMoveComplete = !on;
    // The animator is looked up in CarAI::Init, so a call before that skips the poses;
    // CarAI::Start sets isStand itself.
    if (aIBase->animator) {
      aIBase->animator->SetBool("isPatrol", on);
      aIBase->animator->SetBool("isStand", !on);
    }
  }
}

bool CarClickAniController::giftShown() const {
  return redLiBao && redLiBao->shown();
}

void CarClickAniController::Register() {
  if (platform::ComponentRegistry::Has("CarClickAniController")) return;
  platform::ComponentRegistry::Register<CarClickAniController>(
      "CarClickAniController",
      [](CarClickAniController& c, platform::FieldReader& r) { r.Read("dailyTime", c.dailyTime); });
}

// ---- the manager ----------------------------------------------------------------------------

void CarManager::Init() {
  // Collects the cars afresh, then restarts every cycle: a gift already out is hidden and waits
  // the full dailyTime again.
  carAIsList.clear();
  for (CarClickAniController* car : gameObject()->GetComponentsInChildren<CarClickAniController>())
    carAIsList.push_back(platform::Ref<CarClickAniController>(car));
  for (auto& car : carAIsList)
    if (car) car->Init();
}

// Gives the first match in list order, not the nearest car. A car pausing at a turn point has its
// mover off and is skipped, even with its gift out.
platform::GameObject* CarManager::DrivingCarInView() const {
  for (const auto& car : carAIsList) {  // the cars whose cycles run
    if (!car) continue;
    CarAI* ai = car->aIBase.get();
    if (!ai || !ai->mover() || !ai->mover()->enabled() || !car->giftShown()) continue;
    if (CameraUtils::IsInView(car->transform()->position())) return car->gameObject();
  }
  return nullptr;
}

void CarManager::Register() {
  if (platform::ComponentRegistry::Has("CarManager")) return;
  platform::ComponentRegistry::Register<CarManager>("CarManager");
}

}  // namespace game
