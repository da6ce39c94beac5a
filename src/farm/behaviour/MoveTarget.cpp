/*
 * Flies a pickup as one tween sequence and reports its end through CompleteFun. SetTarget replaces
 * any running flight, and both the sequence's end and an early call go through OnCompleteCallBack.
 */
#include "farm/behaviour/MoveTarget.h"

#include "platform/engine/Prefab.h"
#include "platform/tween/Tweens.h"

namespace game {

using platform::Tweens;

MoveTarget::~MoveTarget() {
  // The sequence's callback captures this object, so it must not outlive it.
  mySequence.Kill();
}

void MoveTarget::SetTarget(platform::Transform* target, platform::Transform* /*parent*/) {
  AnimationKill();
  _target = target;
  platform::Transform* t = transform();
  const platform::Vector3 start = t->position();
  // With no target the pickup rises and then returns to its starting point.
  const platform::Vector3 to = target ? target->position() : start;
  mySequence = Tweens::Sequence();
  // From y = 2 it climbs to 12 while scaling to 3 in the first second, then travels for 60, so a
  // full flight takes 61 seconds.
  mySequence.Append(Tweens::DOMoveY(t, start.y + 10, 1))
      .Join(Tweens::DOScale(t, 3.f, 1))
      .Append(Tweens::DOMove(t, to, 60))
      .SetTarget(this)
      .OnComplete([this] { OnCompleteCallBack(); });
}

void MoveTarget::PauseDT() {
  mySequence.Pause();
}

void MoveTarget::RestartDT() {
  mySequence.Play();
}

std::string MoveTarget::PoolPathOf(SelectType type) {
  switch (type) {
    case SelectType::RewardCarbBubble:
    case SelectType::CommonRedCarbBubble:
      return kRedEnvelopePool;
    case SelectType::DiamondCarbExp:
      return kExpPool;
    case SelectType::DiamondCarbBubble:
      return kDiamondPool;
    default:
      return {};
  }
}

void MoveTarget::OnCompleteCallBack() {
  // Killing the flight first keeps an early completion from being followed by a second one when
  // the sequence would have ended.
  AnimationKill();
  const std::string path = PoolPathOf(_selectType);
  if (path.empty()) return;
  if (CompleteFun) CompleteFun(path, gameObject());
}

void MoveTarget::AnimationKill() {
  mySequence.Kill();
  mySequence = platform::Sequence();
}

void MoveTarget::Register() {
  platform::ComponentRegistry::Register<MoveTarget>(
      "MoveTarget", [](MoveTarget& m, platform::FieldReader& r) {
        std::string type;
        if (r.Read("selectType", type) && !ParseSelectType(type, m._selectType))
          r.Fail("selectType", "is no selectable kind");
      });
}

}  // namespace game
