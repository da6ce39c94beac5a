// The guide's two views and its start:
//   GuideEndView          "UI/TOP_UI/GuideEndView": set up, it ends the guide; "Guidebg/GO"
//                         hides it.
//   GuideTJHCRewardView   "UI/MIDDLE_UI/GuideTJHCRewardView": the treasure-bowl offer; the
//                         guide button over "bg/rewardBtn" performs the step.
//   StartGuide()          "Prefabs/Guide" under the UI canvas, from the server's entry point
//                         (the HUD's start hook);
//   StartAutoGuide()      the idle auto-guide on the camera rig (the farm's start hook).
#pragma once

#include "platform/engine/Object.h"
#include "ui/ControllerBase.h"
#include "ui/ViewBase.h"

namespace platform {
class Button;
}

namespace game {

class GuideEndView final : public ViewBase {
 public:
  GuideEndView() = default;
  GuideEndView(const GuideEndView& o) : ViewBase(o) {}
  void Close();

 protected:
  void InitChild() override;
};

class GuideTJHCRewardView final : public ViewBase {
 public:
  GuideTJHCRewardView() = default;
  GuideTJHCRewardView(const GuideTJHCRewardView& o) : ViewBase(o) {}

  platform::Ref<platform::Button> rewardBtn;

 protected:
  void InitChild() override;
};

// Starts the guide at the server's entry point (what the HUD's hook does).
void StartGuide(int newUserCount);
// Puts the idle auto-guide on the camera rig (what the farm's start hook does).
void StartAutoGuide();

}  // namespace game
