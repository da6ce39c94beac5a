/*
 * Builds and plays the one motion chosen for a panel. PlayAnimation picks a builder, which may
 * first put the panel in its start pose, then adds easing, an entrance delay and the finish
 * callback. OnEnable starts AutoPlay panels, and OnDisable kills the motion held in currentTween.
 * Slide distances come from the sizes of the panel and its parent at the moment of the call, so
 * both must be laid out by then.
 */
#include "ui/UIAnimation.h"

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace game {

using platform::Tween;
using platform::Tweens;
using platform::Vector2;
using platform::Vector3;

// Copies the settings only. currentTween and finishCallBack start empty, so a copy neither kills
// the source's motion nor calls its callback. A new setting must be added to this list by hand.
UIAnimation::UIAnimation(const UIAnimation& o)
    : platform::Component(o),
      ChoseAnimationType(o.ChoseAnimationType),
      PlayType(o.PlayType),
      AnimationDuration(o.AnimationDuration),
      Delay(o.Delay),
      Scala(o.Scala),
      IsUseTweenEase(o.IsUseTweenEase),
      TweenEase(o.TweenEase),
      Curve(o.Curve),
      IsOutOfScreen(o.IsOutOfScreen),
      IgnoreTimeScale(o.IgnoreTimeScale),
      AutoKillOnDisable(o.AutoKillOnDisable) {}

void UIAnimation::OnEnable() {
  // With AutoKillOnDisable off, a stored motion can still be active here; the check keeps it from
  // being started a second time.
  if (PlayType == AnimationPlayType::AutoPlay && !currentTween.IsActive()) PlayAnimation();
}

void UIAnimation::OnDisable() {
  if (!AutoKillOnDisable) return;
  currentTween.Kill();
  currentTween = {};
}

void UIAnimation::PlayAnimation() {
  // Cleared first because Custom and the entrance slides return without storing anything; the
  // handle must not go on pointing at an earlier motion.
  currentTween = {};
  Tween motion;
  // entrance makes Delay apply, so exits ignore it; slideIn keeps the motion out of currentTween.
  bool entrance = false, slideIn = false;
  switch (ChoseAnimationType) {
    case AnimationType::PopIn:
      motion = PopInAnimation(), entrance = true;
      break;
    case AnimationType::FadeIn:
      motion = FadeInAnimation(), entrance = true;
      break;
    case AnimationType::LeftIn:
      motion = LeftInAnimation(), entrance = slideIn = true;
      break;
    case AnimationType::RightIn:
      motion = RightInAnimation(), entrance = slideIn = true;
      break;
    case AnimationType::TopIn:
      motion = TopInAnimation(), entrance = slideIn = true;
      break;
    case AnimationType::DownIn:
      motion = DownInAnimation(), entrance = slideIn = true;
      break;
    case AnimationType::PopOut:
      motion = PopOutAnimation();
      break;
    case AnimationType::FadeOut:
      motion = FadeOutAnimation();
      break;
    case AnimationType::LeftOut:
      motion = LeftOutAnimation();
      break;
    case AnimationType::RightOut:
      motion = RightOutAnimation();
      break;
    case AnimationType::TopOut:
      motion = TopOutAnimation();
      break;
    case AnimationType::DownOut:
      motion = DownOutAnimation();
      break;
    case AnimationType::Custom:
      return;
  }
  // The ease is set on the motion itself, before it may join a sequence, so it shapes the movement
  // and not the waiting time.
  SetEaseOrCurve(motion);
  // The builder has already set the start pose, so the panel waits in it. A PopIn with Scala 0.5
  // and Delay 0.2 stays at half size for 0.2 seconds, then grows.
  if (entrance && Delay > 0) {
    platform::Sequence sequence = Tweens::Sequence();
    sequence.SetTarget(transform());  // dies with the panel, like its motion
    SetSequenceDelay(sequence, motion);
    // The callback sits on the sequence, so it fires after the delay and the motion together.
    if (finishCallBack) sequence.OnComplete(finishCallBack);
    if (slideIn) return;
    if (IgnoreTimeScale) sequence.SetUpdate(true);
    currentTween = sequence;
    return;
  }
  if (finishCallBack) motion.OnComplete(finishCallBack);
  if (slideIn) return;
  if (IgnoreTimeScale) motion.SetUpdate(true);
  currentTween = motion;
}

// ---- Motions ------------------------------------------------------------------------------

Tween UIAnimation::PopInAnimation() {
  transform()->SetLocalScale({Scala, Scala, Scala});
  return Tweens::DOScale(transform(), Vector3::one(), AnimationDuration);
}

Tween UIAnimation::FadeInAnimation() {
  auto* group = gameObject()->GetOrAddComponent<platform::CanvasGroup>();
  group->SetAlpha(0);
  return Tweens::DOFade(group, 1, AnimationDuration);
}

Tween UIAnimation::FadeOutAnimation() {
  auto* group = gameObject()->GetOrAddComponent<platform::CanvasGroup>();
  // Opacity is forced to 1 first, so a half-transparent panel jumps to opaque before it fades.
  group->SetAlpha(1);
  return Tweens::DOFade(group, 0, AnimationDuration);
}

Tween UIAnimation::PopOutAnimation() {
  // No start pose is set: the panel shrinks from whatever scale it has now.
  return Tweens::DOScale(transform(), Vector3::zero(), AnimationDuration);
}

Tween UIAnimation::LeftInAnimation() {
  // MoveInByLocalSpace subtracts the offset, so a positive x starts on the left. With a parent
  // 1000 wide and a centred panel 400 wide, the offset is 300 + 400 = 700, which puts the panel's
  // right edge 200 beyond the parent's left edge.
  return MoveInByLocalSpace({GetLeftBoundryDis() + OwnSize().x, 0, 0});
}

Tween UIAnimation::RightInAnimation() {
  // Negated so that the subtraction starts the panel on the right.
  return MoveInByLocalSpace(-Vector3{GetRightBoundryDis() + OwnSize().x, 0, 0});
}

// The vertical slides in move by the panel's height alone.
Tween UIAnimation::TopInAnimation() {
  return MoveInByLocalSpace(-Vector3{0, OwnSize().y, 0});
}

Tween UIAnimation::DownInAnimation() {
  return MoveInByLocalSpace({0, OwnSize().y, 0});
}

Tween UIAnimation::LeftOutAnimation() {
  return MoveOut({-(GetLeftBoundryDis() + OwnSize().x), 0, 0});
}

Tween UIAnimation::RightOutAnimation() {
  return MoveOut({GetRightBoundryDis() + OwnSize().x, 0, 0});
}

Tween UIAnimation::TopOutAnimation() {
  return MoveOut({0, GetTopBoundryDis() + OwnSize().y, 0});
}

Tween UIAnimation::DownOutAnimation() {
  return MoveOut({0, -(GetDownBoundryDis() + OwnSize().y), 0});
}

// ---- Geometry -----------------------------------------------------------------------------

Vector2 UIAnimation::OwnSize() const {
  // A panel without a RectTransform counts as having zero size.
  auto* rt = dynamic_cast<platform::RectTransform*>(transform());
  return rt ? rt->rect().size() : Vector2{};
}

Vector2 UIAnimation::ParentSize() const {
  auto* parent = transform()->parent();
  auto* rt = parent ? dynamic_cast<platform::RectTransform*>(parent) : nullptr;
  return rt ? rt->rect().size() : Vector2{};
}

float UIAnimation::GetLeftBoundryDis() const {
  // For a centred panel that fits its parent this is the gap on one side: (1000 - 400) / 2 = 300.
  // The absolute value keeps the distance positive when the panel is the larger one.
  return IsOutOfScreen ? std::fabs(ParentSize().x - OwnSize().x) / 2 : 0;
}

float UIAnimation::GetRightBoundryDis() const {
  return GetLeftBoundryDis();
}

float UIAnimation::GetTopBoundryDis() const {
  return IsOutOfScreen ? std::fabs(ParentSize().y - OwnSize().y) / 2 : 0;
}

float UIAnimation::GetDownBoundryDis() const {
  return GetTopBoundryDis();
}

Tween UIAnimation::MoveInByLocalSpace(Vector3 offset) {
  platform::Transform* t = transform();
  // The current position becomes the destination, so the panel must be at its resting place when
  // this is called.
  Vector3 place = t->localPosition();
  t->SetLocalPosition(place - offset);
  return Tweens::DOLocalMove(t, place, AnimationDuration);
}

// Here the offset is in world units, not in the parent's local units.
Tween UIAnimation::MoveInByWorldSpace(Vector3 offset) {
  platform::Transform* t = transform();
  Vector3 place = t->position();
  t->SetPosition(place - offset);
  return Tweens::DOMove(t, place, AnimationDuration);
}

Tween UIAnimation::MoveOut(Vector3 offset) {
  platform::Transform* t = transform();
  // The offset is in the panel's own units; the world offset carries the canvas' scale.
  Vector3 worldOffset = t->TransformPoint(offset) - t->TransformPoint(Vector3::zero());
  // Subtracting the transformed zero point cancels the panel's position and leaves rotation and
  // scale: at a total scale of 0.5, 700 units become 350 in the world.
  return Tweens::DOMove(t, t->position() + worldOffset, AnimationDuration);
}

void UIAnimation::SetEaseOrCurve(Tween& motion) const {
  if (IsUseTweenEase)
    motion.SetEase(TweenEase);
  else
    motion.SetEase(Curve);
}

void UIAnimation::SetSequenceDelay(platform::Sequence& sequence, const Tween& motion) const {
  // The interval must be appended first, since a sequence plays its appended parts in order.
  if (Delay > 0) sequence.AppendInterval(Delay);
  sequence.Append(motion);
}

}  // namespace game
