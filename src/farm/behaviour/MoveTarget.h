// A reward pickup in flight (a crab's bubble): it rises and swells, then drifts towards its
// target for a minute; at the end, or when tapped, it completes and hands its pool's resource
// path and itself to `CompleteFun`, which returns it to the pool. An open ad offer pauses it.
#pragma once

#include <functional>
#include <string>

#include "farm/select/SelectType.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/tween/Tween.h"

namespace game {

class MoveTarget : public platform::Component {
 public:
  static constexpr const char* kRedEnvelopePool = "Prefabs/Animals/P_RedE";
  static constexpr const char* kExpPool = "Prefabs/Animals/P_Exp";
  static constexpr const char* kDiamondPool = "Prefabs/Animals/P_Dia";

  MoveTarget() { SetReceivesFrameHooks(false); }
  MoveTarget(const MoveTarget& o) : platform::Component(o), _selectType(o._selectType) {}
  ~MoveTarget() override;

  // Starts the flight towards where `target` is now (any flight before is dropped). `parent`
  // is where the pickup was spawned; the flight is in world space either way.
  void SetTarget(platform::Transform* target, platform::Transform* parent);
  void PauseDT();
  void RestartDT();
  // Ends the flight and hands the pickup to CompleteFun with its pool's path (nothing for a
  // kind that has no pool).
  void OnCompleteCallBack();
  // Ends the flight and nothing else.
  void AnimationKill();

  // The pool path of a pickup kind, or empty.
  static std::string PoolPathOf(SelectType type);

  platform::Ref<platform::Transform> _target;
  platform::Sequence mySequence;
  std::function<void(const std::string& path, platform::GameObject* pickup)> CompleteFun;
  SelectType _selectType = SelectType::Test;

  static void Register();  // "MoveTarget"
};

}  // namespace game
