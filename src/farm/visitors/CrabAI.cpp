/*
 * Moves the crab towards its target and, on arrival, switches it to a stand that a coroutine ends.
 * The mover's enabled flag is the state both sides share: AUpdate accepts an arrival while it is
 * on, and Update counts towards the head effect while it is off. Bubbles and taps are switched
 * through the Crab on the same object.
 */
#include "farm/visitors/CrabAI.h"

#include <cmath>

#include "farm/behaviour/NodeMgr.h"
#include "farm/camera/CameraUtils.h"
#include "farm/visitors/Crab.h"
#include "platform/engine/Collider.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ParticleEffect.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Time.h"
#include "platform/nav/NavAgent.h"

namespace game {

void CrabAI::Init(NodeMgr* nodeMgr) {
  _nodeMgr = platform::Ref<NodeMgr>(nodeMgr);
  boxCollider =
      platform::Ref<platform::BoxCollider>(gameObject()->GetComponent<platform::BoxCollider>());
  if (boxCollider) boxCollider->SetEnabled(false);
  isMoveComplete = false;
  if (!ai) ai = platform::Ref<platform::NavAgent>(gameObject()->GetComponent<platform::NavAgent>());
  if (ai) ai->speed = MoveSpeed;
  if (platform::GameObject* fx = EffectUnderTimeUi(gameObject()))
    Fx = platform::Ref<platform::ParticleEffect>(fx->GetComponent<platform::ParticleEffect>());
  head = platform::Ref<platform::GameObject>(gameObject()->FindChild("head"));
}

platform::Transform* CrabAI::Point(int index) const {
  return TurnPoint(_nodeMgr.get(), index);
}

Crab* CrabAI::crab() const {
  return gameObject()->GetComponent<Crab>();
}

void CrabAI::SetMover(bool on) {
  if (ai) ai->SetEnabled(on);
}

void CrabAI::AUpdate() {
  if (!target) return;
  const platform::Vector3 to = target->position();
  if (ai && ai->enabled()) ai->SetDestination(to);
  const float distance = platform::Vector3::Distance(transform()->position(), to);
  // The distance is cut to a whole number: with stopDis 1, a distance of 1.9 counts as arrived and
  // 2.0 does not. Requiring an enabled mover makes each arrival count once, because the next step
  // turns it off.
  if (static_cast<int>(distance) > stopDis || !ai || !ai->enabled()) return;
  // Arrived: stand, blow bubbles, take taps; later walk on.
  SetMover(false);
  if (Crab* c = crab()) c->StartPaoPao();
  if (boxCollider) boxCollider->SetEnabled(true);
  ++targetIndex;
  if (PaoPaoAniCo) StopCoroutine(PaoPaoAniCo);
  PaoPaoAniCo = StartCoroutine(StopAndGo());
}

platform::Routine CrabAI::StopAndGo() {
  co_await platform::WaitForSeconds{kStandSeconds};
  if (Crab* c = crab()) c->StopPaoPao();
  co_await platform::WaitForSeconds{kPauseSeconds};
  // AUpdate has already raised the index. From the initial 1 it became 2, and 2 % 2 picks point 0;
  // after ResetAI it goes from 0 to 1. If the old target stayed, the next AUpdate would count as
  // another arrival.
  target = platform::Ref<platform::Transform>(Point(targetIndex % 2));
  SetMover(true);
  isMoveComplete = false;
}

void CrabAI::Update() {
  AIBase::Update();
  if (ai && ai->enabled()) return;
  fxTime += platform::Time::deltaTime();
  if (fxTime < totalFxTime) return;
  fxTime = 0;
  // CrabManager::ResetPos hides the crab by zero scale with its mover off, so without this test
  // the effect would play for a hidden crab.
  const bool visible = transform()->localScale().x != 0;
  if (!visible || !Fx || !head) return;
  Fx->transform()->SetPosition(CameraUtils::CameraObjW2U(head.get()));
  Fx->Play();
}

// Expects PaoPaoAniCo to be stopped already, as CrabManager::ResetPos does; a live one would later
// change the target in the middle of the walk.
void CrabAI::ResetAI() {
  targetIndex = 0;
  target = platform::Ref<platform::Transform>(Point(0));
  SetMover(true);
  isMoveComplete = false;
}

void CrabAI::Register() {
  if (platform::ComponentRegistry::Has("CrabAI")) return;
  platform::ComponentRegistry::Register<CrabAI>("CrabAI", [](CrabAI& a, platform::FieldReader& r) {
    r.Read("stopDis", a.stopDis);
    r.Read("moveSpeed", a.MoveSpeed);
    r.Read("totalFxTime", a.totalFxTime);
  });
}

}  // namespace game
