// The farm's cars: each shuttles between its two turning points with a 2 s stop at each while
// it carries its red gift box, and stands still without it for 20 s after a gift was taken
// (or at the start). A tap on a car with its gift opens the red-envelope video offer.
//
//   CarManager             scene singleton: the cars' controllers, their cycles started once
//                          the guide is over
//   CarAI                  the drive (its own two points, `nodeMgr`)
//   CarClickAniController  the gift cycle: tap collider, gift box, mover and animator together
//   RedLiBao               the gift box (child "LiBao", drawn by its own child "LiBao")
#pragma once

#include <vector>

#include "core/Singleton.h"
#include "farm/behaviour/AIBase.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/ui/NodeRef.h"

namespace platform {
class Animator;
class BoxCollider;
class GameObject;
class ParticleEffect;
namespace render {
class SpriteRenderer;
}
}  // namespace platform

namespace game {

class CarClickAniController;
class LookAtCamera;

class CarAI final : public AIBase {
 public:
  static constexpr float kStopSeconds = 2;

  CarAI() = default;
  CarAI(const CarAI& o) : AIBase(o), totalFxTime(o.totalFxTime), nodeMgr_(o.nodeMgr_) {}

  void Init(NodeMgr* unused) override;
  void AUpdate() override;
  void ResetAI() override { isMoveComplete = false; }

  NodeMgr* nodeMgr() const;
  int targetIndex = 1;
  platform::Ref<platform::Animator> animator;
  platform::Ref<CarClickAniController> carClickAniController;
  float fxTime = 0, totalFxTime = 5;
  platform::Ref<platform::ParticleEffect> Fx;
  platform::Ref<platform::GameObject> head;

  static void Register();  // "CarAI"

 protected:
  void Start() override;
  void Update() override;

 private:
  platform::Transform* Point(int index) const;
  platform::Routine TurnAfterStop();
  platform::NodeRef<NodeMgr> nodeMgr_;
};

class RedLiBao final : public platform::Component {
 public:
  RedLiBao() { SetReceivesFrameHooks(false); }
  RedLiBao(const RedLiBao& o) : platform::Component(o) { SetReceivesFrameHooks(false); }

  void Init();
  void SetShow(bool on);
  bool shown() const;

  platform::Ref<LookAtCamera> lookAtCamera;
  platform::Ref<platform::render::SpriteRenderer> meshRenderer;

  static void Register();  // "RedLiBao"
};

class CarClickAniController final : public platform::Component {
 public:
  CarClickAniController() = default;
  CarClickAniController(const CarClickAniController& o)
      : platform::Component(o), dailyTime(o.dailyTime) {}

  // The gift cycle from its start: no gift, standing, for `dailyTime`; then the gift.
  void Init();
  void DeilyShowAni();
  // The gift, the tap, the drive and the animation on (true) or off together.
  void SetAniShow_Hide(bool on);
  bool giftShown() const;

  float dailyTime = 20;
  platform::Ref<CarAI> aIBase;
  platform::Ref<platform::BoxCollider> boxCollider;
  platform::Ref<RedLiBao> redLiBao;

  static void Register();  // "CarClickAniController"

 protected:
  void Awake() override;

 private:
  void Awake_Init();
  platform::Routine GiftLater();
  platform::RoutineHandle cycle_;
  bool setUp_ = false;
};

class CarManager final : public MonoSingleton<CarManager> {
 public:
  CarManager() = default;
  CarManager(const CarManager& o) : MonoSingleton<CarManager>(o) {}

  // Every car's gift cycle, in order (the cars below this object).
  void Init();
  std::vector<platform::Ref<CarClickAniController>> carAIsList;
  // The first car whose cycle runs that drives with its gift and is in view; none when none.
  platform::GameObject* DrivingCarInView() const;

  static void Register();  // "CarManager"
};

}  // namespace game
