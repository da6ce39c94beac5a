// Stock entrance and exit motions of a UI panel, set per panel in the view resource: pop,
// fade and slides from or to an edge. A panel plays by itself when it becomes active
// (`AutoPlay`), or as its view's show or hide animation (`PlayOnShow`, `PlayOnHide`, picked
// by UIAnimationMgr), or when code calls PlayAnimation.
//
// In a resource (fields named like the members; enums by member name):
//   { "type": "UIAnimation", "ChoseAnimationType": "PopIn", "PlayType": "PlayOnShow",
//     "AnimationDuration": 0.3, "Scala": 0.5, "Delay": 0.2, "TweenEase": "OutBack" }
// Short forms: "motion" for ChoseAnimationType ("Pop" and "Fade" for PopIn and FadeIn), and
// "playOnShow": true / "playOnHide": true for the play type. "Curve" is [time, value, …] keys.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/tween/AnimationCurve.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenTypes.h"

namespace game {

class UIAnimation : public platform::Component {
 public:
  enum class AnimationType {
    PopIn = 0,     // scale from Scala to 1
    FadeIn = 1,    // opacity 0 to 1
    LeftIn = 2,    // slide in from the left
    RightIn = 3,   // slide in from the right
    TopIn = 4,     // slide in from above
    DownIn = 5,    // slide in from below
    PopOut = 6,    // scale to 0
    FadeOut = 7,   // opacity 1 to 0
    LeftOut = 8,   // slide out to the left
    RightOut = 9,  // slide out to the right
    TopOut = 10,   // slide out upwards
    DownOut = 11,  // slide out downwards
    Custom = 12,   // none
  };
  // The last three are only played by explicit calls.
  enum class AnimationPlayType {
    AutoPlay = 0,
    PlayOnShow = 1,
    PlayOnHide = 2,
    Custom = 3,
    PlayOnSceneShow = 4,
    PlayOnSceneHide = 5
  };
  enum class LoopType { Once = 0, Always = 1 };

  UIAnimation() = default;
  UIAnimation(const UIAnimation& o);

  AnimationType ChoseAnimationType = AnimationType::Custom;
  AnimationPlayType PlayType = AnimationPlayType::AutoPlay;
  float AnimationDuration = 0.5f;
  float Delay = 0;  // seconds before an entrance motion starts
  float Scala = 0;  // start scale of PopIn
  bool IsUseTweenEase = true;
  platform::Ease TweenEase = platform::Ease::InOutQuad;
  platform::AnimationCurve Curve = platform::AnimationCurve::Linear(0, 0, 1, 1);
  bool IsOutOfScreen = true;  // slides start or end fully outside the parent
  bool IgnoreTimeScale = false;
  bool AutoKillOnDisable = true;
  // The running motion, when it is stored (entrance slides are not).
  platform::TweenHandle currentTween;
  // Called when a motion completes (the callback in place when the motion was built).
  platform::TweenCallback finishCallBack;

  void PlayAnimation();
  void SetAnimationFinishCallBack(platform::TweenCallback callBack) {
    finishCallBack = std::move(callBack);
  }

  // The motions, each built and started (duration AnimationDuration).
  platform::Tween PopInAnimation();
  platform::Tween FadeInAnimation();
  platform::Tween LeftInAnimation();
  platform::Tween RightInAnimation();
  platform::Tween TopInAnimation();
  platform::Tween DownInAnimation();
  platform::Tween PopOutAnimation();
  platform::Tween FadeOutAnimation();
  platform::Tween LeftOutAnimation();
  platform::Tween RightOutAnimation();
  platform::Tween TopOutAnimation();
  platform::Tween DownOutAnimation();

  // |parent size − panel size| / 2 along the side's axis; 0 unless IsOutOfScreen.
  float GetLeftBoundryDis() const;
  float GetRightBoundryDis() const;
  float GetTopBoundryDis() const;
  float GetDownBoundryDis() const;

  // Slides: from the local (or world) position minus `offset` back to where the panel is; out
  // by `offset` in the panel's own axes.
  platform::Tween MoveInByLocalSpace(platform::Vector3 offset);
  platform::Tween MoveInByWorldSpace(platform::Vector3 offset);
  platform::Tween MoveOut(platform::Vector3 offset);
  void SetEaseOrCurve(platform::Tween& motion) const;
  // Appends the Delay (when there is one), then the motion.
  void SetSequenceDelay(platform::Sequence& sequence, const platform::Tween& motion) const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  platform::Vector2 OwnSize() const;
  platform::Vector2 ParentSize() const;
};

}  // namespace game
