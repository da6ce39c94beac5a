// The three middle-layer bonus popups ("UI/MIDDLE_UI/AddDiamondView", "AddRedEnvelopeView",
// "CrabAddRewardView"): each offers a rewarded video with its own event, and the reward popup
// shows and credits what the server grants. They share their behaviour:
//   - opening plays a banner and an interstitial and moves the panel "bg" away from a shown
//     banner (to minus half the banner's offset);
//   - "bg/rewardBtn" asks for the popup's video (presentation `Common`), and the granted
//     reward runs the popup's own callback;
//   - "bg/Close" hides the popup;
//   - hiding hides the banner again, and once the hide animation has run "bg" goes back to
//     the popup's resting position.
// Each has an empty controller class. A refused video leaves the popup open.
#pragma once

#include <cstdint>

#include "data/records/RewardReplies.h"
#include "net/EventTypes.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/ui/RectTransform.h"
#include "ui/ControllerBase.h"
#include "ui/ViewBase.h"

namespace game {

class BonusPopupView : public ViewBase {
 public:
  BonusPopupView() = default;
  BonusPopupView(const BonusPopupView& o) : ViewBase(o) {}

  // The banner and the interstitial, "bg" above a shown banner, then the view.
  void Show() override;
  // The view, the banner, and "bg" back at its resting position after the hide animation.
  void Hide() override;

  // "bg/rewardBtn": the popup's video; true when a video is about to be shown.
  bool RewardBtn();
  // "bg/Close".
  virtual void CloseBtn();
  // Hides this popup through the view manager.
  void HidePopup();

  // The reward callback of the popup's video; `record` is none for a call without a record,
  // which does nothing.
  void OnReward(const RewardVideoCheckBack* record);

  // The event of the popup's video and where "bg" rests while no banner moves it.
  virtual sEventType Event() const = 0;
  virtual platform::Vector3 RestPosition() const = 0;
  virtual const char* Path() const = 0;

  platform::Ref<platform::RectTransform> bg;

 protected:
  void InitChild() override;
  // What a granted reward does; the base hides the popup.
  virtual void Granted(const RewardVideoCheckBack& /*record*/) { HidePopup(); }

 private:
  void RewardBtnClick() { RewardBtn(); }
  void CloseBtnClick() { CloseBtn(); }
  bool open_ = false;  // shown and not hidden since: a late put-back must not move it
};

// ---- the diamond offer ----------------------------------------------------------------------

// "UI/MIDDLE_UI/AddDiamondView", opened by the HUD's diamond button: a video for diamonds.
class AddDiamondView final : public BonusPopupView {
 public:
  static constexpr platform::Vector3 kRestPosition{0, 0, 0};

  AddDiamondView() = default;
  AddDiamondView(const AddDiamondView& o) : BonusPopupView(o) {}

  sEventType Event() const override { return sEventType::GetDiamondRewardVideo; }
  platform::Vector3 RestPosition() const override { return kRestPosition; }
  const char* Path() const override;
};

class AddDiamondViewController final : public ControllerBase {
 public:
  AddDiamondViewController() = default;
  AddDiamondViewController(const AddDiamondViewController& o) : ControllerBase(o) {}

 protected:
  void InitChild() override {}
};

// ---- the crab offer -------------------------------------------------------------------------

// "UI/MIDDLE_UI/CrabAddRewardView", opened when the crab's capture bar reaches 60 %: a video
// for the caught crab; after the reward the crab vanishes and comes back later.
class CrabAddRewardView final : public BonusPopupView {
 public:
  static constexpr platform::Vector3 kRestPosition{0, 100, 0};

  CrabAddRewardView() = default;
  CrabAddRewardView(const CrabAddRewardView& o) : BonusPopupView(o) {}

  sEventType Event() const override { return sEventType::GetCrab; }
  platform::Vector3 RestPosition() const override { return kRestPosition; }
  const char* Path() const override;

 protected:
  // Hides the popup, then resets the crabs (`CrabManager::ResetPos`, through
  // `BonusHooks::crabResetPos`).
  void Granted(const RewardVideoCheckBack& record) override;
};

class CrabAddRewardViewController final : public ControllerBase {
 public:
  CrabAddRewardViewController() = default;
  CrabAddRewardViewController(const CrabAddRewardViewController& o) : ControllerBase(o) {}

 protected:
  void InitChild() override {}
};

}  // namespace game
