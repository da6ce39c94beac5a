// Steps 8 to 10 of the guide, the first withdrawal: close the rewards, open the withdrawal
// view from the HUD, withdraw the first tier; then the treasure-bowl guide for the players the
// server shows it to, else the guide's end view.
#pragma once

#include <string>

#include "guide/GuideSteps.h"
#include "platform/engine/Object.h"

namespace game {

class GuideCenter;
class CollectMoneyItem;

class CollectGuide {
 public:
  explicit CollectGuide(GuideCenter& center);

  bool CloseReward(const std::string& nextTip);      // 8
  bool OpenCollectView(const std::string& nextTip);  // 9
  bool CollectMoney(const std::string& nextTip);     // 10

  platform::Ref<CollectMoneyItem> collectMoneyItem;

 private:
  guide::AliveToken alive_ = guide::MakeToken();
};

}  // namespace game
