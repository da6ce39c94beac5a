// The HUD's controller: the feature buttons it owns, the first decisions after the farm is
// shown (treasure bowl, daily pop-ups, the guide), and the cycle of the rewarded-video button.
#pragma once

#include "data/records/RewardReplies.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Routine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "ui/ControllerBase.h"
#include "ui/UIAnimation.h"

namespace game {

class GameViewController : public ControllerBase {
 public:
  void InitBtn();
  void InitGame();
  void DoADBtnAnimation();
  void FadeAdBtn(bool isPlayAni);
  void Fade();
  void InvokeStartAniFun();
  void StartAniCo();
  void GetRewardFun();
  void CallBackFun(const RewardVideoCheckBack& result);
  // Where the idle guide points: the lucky wheel, else the daily reward, else nowhere
  // (9999999 in every coordinate).
  platform::Vector3 GetBtnTrans() const;
  void Back();

  // The rewarded-video button is showing (its attention loop runs).
  bool adButtonShown() const;

 protected:
  void InitChild() override;

 private:
  void OpenChip();
  void OpenTask();
  void OpenDailyReward();
  void OpenTurnTable();
  void OpenUserInfo();
  platform::Routine ShowAdButtonLater(float seconds);
  platform::Routine AttentionLoop();

  platform::Ref<platform::GameObject> adRewardBtn_;
  platform::Ref<platform::CanvasGroup> adGroup_;
  platform::Ref<platform::RectTransform> adRect_;
  // The button's own show and hide motions (its animations played on show and on hide).
  platform::Ref<UIAnimation> adBtnShowUIAnimation, adBtnHideUIAnimation;
  platform::Vector2 adBtnPosition_{};
  platform::RoutineHandle btnCo_, showLater_;
  bool attention_ = false;  // the attention animation is playing
};

}  // namespace game
