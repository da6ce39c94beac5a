// "UI/MIDDLE_UI/AddRedEnvelopeView": the video offer for a red envelope found on a building, a
// small animal or a crab's bubble. It opens with EVENT_GAME_ADD_REDREWARD and [event, the
// scene object the envelope was found on]; its video asks with that event.
//
// What it does to the found object:
//   - a moving object (a bubble in flight, `MoveTarget`) is paused while the offer is open,
//     finished (its completion callback) when the video is granted, resumed when the offer
//     is closed without a reward;
//   - a car (it has the car click animation) restarts its gift cycle when the video is
//     granted;
//   - a small visiting animal is removed at once, before any video.
// The car and the small animal are reached through `BonusHooks`.
#pragma once

#include "ads/bonus/BonusPopupView.h"
#include "core/MessageSystem.h"
#include "farm/behaviour/MoveTarget.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace game {

class AddRedEnvelopeView final : public BonusPopupView {
 public:
  static constexpr platform::Vector3 kRestPosition{0, 100, 0};

  AddRedEnvelopeView() = default;
  AddRedEnvelopeView(const AddRedEnvelopeView& o) : BonusPopupView(o) {}

  // [sEventType, the scene object (or none)].
  void AddRedReward(const MsgArgs& args);
  // Hides the popup; a found object that still moves moves on.
  void CloseBtn() override;
  void Hide() override;

  game::sEventType Event() const override { return sEventType; }
  platform::Vector3 RestPosition() const override { return kRestPosition; }
  const char* Path() const override;

  // The event the popup was opened for.
  game::sEventType sEventType = game::sEventType::BuildingRewardVideo;
  // The scene object the envelope was found on (when it moves or is a car); kept until the
  // next opening.
  platform::Ref<platform::GameObject> curBubble;
  // That object's movement while it is held, and its car animation when it is a car.
  platform::Ref<MoveTarget> moveTarget;
  platform::Ref<platform::Component> modeClickAniController;

 protected:
  void InitChild() override;
  void OnDestroy() override;
  // Finishes the found object, hides the popup, forgets the movement and the animation.
  void Granted(const RewardVideoCheckBack& record) override;

 private:
  // The remembered object is active and still has the remembered movement.
  bool StillMoving() const;
};

class AddRedEnvelopeViewController final : public ControllerBase {
 public:
  AddRedEnvelopeViewController() = default;
  AddRedEnvelopeViewController(const AddRedEnvelopeViewController& o) : ControllerBase(o) {}

 protected:
  void InitChild() override {}
};

}  // namespace game
