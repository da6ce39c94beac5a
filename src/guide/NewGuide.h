// Steps 11 to 17 of the guide, for the players the server shows the treasure bowl to: a video
// for the first pieces (the rewards shown one by one), the TJHC view, the chip view and its
// rules, then the guide's end view.
#pragma once

#include <string>

#include "data/records/RewardReplies.h"
#include "guide/GuideSteps.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

namespace platform {
class Button;
}

namespace game {

class GuideCenter;
class ChipRewardView;

class NewGuide {
 public:
  explicit NewGuide(GuideCenter& center);

  bool ReWardGJ(const std::string& nextTip);      // 11
  bool CloseReward(const std::string& nextTip);   // 12
  bool OpenTJHC(const std::string& nextTip);      // 13
  bool CloseTJHC(const std::string& nextTip);     // 14
  bool OpenJBP(const std::string& nextTip);       // 15
  bool ClickOneChip(const std::string& nextTip);  // 16
  bool CloseRule(const std::string& nextTip);     // 17

  // The rewards of the step-11 video: the currencies, the TJHC money, then each of the first
  // four pieces; the last popup stays open for the guide button.
  static platform::Routine RewardSequence(RewardVideoCheckBack reward);

  platform::Ref<ChipRewardView> rewardView;

 private:
  guide::AliveToken alive_ = guide::MakeToken();
};

}  // namespace game
