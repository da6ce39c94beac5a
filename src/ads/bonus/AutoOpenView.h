// "UI/TOP_UI_UP/AutoOpenView": the bonus popup the idle guide opens. "bg/ADBtn" asks for the
// `AutoPopUpWin` video (the reward popup shows the grant, and the granted reward hides this
// popup); "bg/close" hides it and asks for a full-screen ad (shown every second time). When
// the daily video allowance is used up the video flow hides this popup itself.
#pragma once

#include "data/records/RewardReplies.h"
#include "ui/ControllerBase.h"
#include "ui/ViewBase.h"

namespace game {

class AutoOpenView final : public ViewBase {
 public:
  AutoOpenView() = default;
  AutoOpenView(const AutoOpenView& o) : ViewBase(o) {}

  // "bg/ADBtn": true when a video is about to be shown.
  bool ADBtn();
  // "bg/close".
  void Close();
  void HidePopup();
  // The granted video's callback: hides the popup (nothing without a record).
  void OnReward(const RewardVideoCheckBack* record);

 protected:
  void InitChild() override;

 private:
  void ADBtnClick() { ADBtn(); }
};

class AutoOpenViewController final : public ControllerBase {
 public:
  AutoOpenViewController() = default;
  AutoOpenViewController(const AutoOpenViewController& o) : ControllerBase(o) {}

 protected:
  void InitChild() override {}
};

}  // namespace game
