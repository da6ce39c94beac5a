// The crab (a farm visitor): while it stands it blows a bubble every 3 s — a red envelope,
// diamonds or experience — that floats to a point of the crab manager's target set and can be
// tapped; every third bubble gets a tap hint after 8 s. A tap on the crab opens the capture
// game (EVENT_GAME_CLICK_CRAB → "UI/MIDDLE_UI/CrabView").
#pragma once

#include "core/MessageSystem.h"
#include "farm/visitors/NPCBase.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

namespace platform {
class GameObject;
class ParticleEffect;
class Transform;
}  // namespace platform

namespace game {

class CrabAI;

class Crab final : public NPCBase {
 public:
  static constexpr float kHintSeconds = 8;
  static constexpr const char* kNoCatchLeftTip = "今日螃蟹奖励次数已用完";

  Crab() = default;
  Crab(const Crab& o) : NPCBase(o) {}

  void StartPaoPao();
  void StopPaoPao();
  // One bubble.
  void PaoPao();
  // The crab's copy of the tap-hint effect (under the canvas's "TimeUI").
  void SetClick(platform::GameObject* hintTemplate);
  void OpenCapture(const MsgArgs& args);

  bool isPaoPao() const { return isPaoPao_; }
  platform::Ref<CrabAI> crabAI;
  platform::Ref<platform::Transform> spawnPos;
  platform::Ref<platform::Transform> spawnParent;
  platform::Ref<platform::GameObject> _clickTipObj;
  platform::Ref<platform::GameObject> _currentPaoPaoObj;
  platform::Ref<platform::ParticleEffect> particleSystem;
  platform::RoutineHandle clickTip;
  float paopaoDailyTime = 3;
  int paopaoNum = 0;

 protected:
  void InitNpc() override;
  void OnDestroy() override;

 private:
  platform::Routine Blow();
  platform::Routine HintLater(platform::Ref<platform::GameObject> bubble);

  bool isPaoPao_ = false;
  bool listening_ = false;
  platform::RoutineHandle blowing_;
};

}  // namespace game
