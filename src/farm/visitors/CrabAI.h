// The crab's walk: between the first two points of its node set, standing 29 s at each (it
// blows bubbles then and can be tapped), then 1 s, then on to the other point; while it
// stands its effect plays at its head every 5 s.
#pragma once

#include "farm/behaviour/AIBase.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

namespace platform {
class BoxCollider;
class GameObject;
class ParticleEffect;
}  // namespace platform

namespace game {

class Crab;

class CrabAI final : public AIBase {
 public:
  static constexpr float kStandSeconds = 29;
  static constexpr float kPauseSeconds = 1;

  CrabAI() = default;
  CrabAI(const CrabAI& o) : AIBase(o), totalFxTime(o.totalFxTime), MoveSpeed(o.MoveSpeed) {}

  void Init(NodeMgr* nodeMgr) override;
  void AUpdate() override;
  // Walks again from the first point (after a catch).
  void ResetAI() override;

  platform::Ref<platform::BoxCollider> boxCollider;
  int targetIndex = 1;
  platform::Ref<NodeMgr> _nodeMgr;
  float fxTime = 0, totalFxTime = 5;
  platform::Ref<platform::ParticleEffect> Fx;
  platform::Ref<platform::GameObject> head;
  float MoveSpeed = 5;
  platform::RoutineHandle PaoPaoAniCo;

  static void Register();  // "CrabAI"

 protected:
  void Update() override;

 private:
  platform::Transform* Point(int index) const;
  platform::Routine StopAndGo();
  void SetMover(bool on);
  Crab* crab() const;
};

}  // namespace game
