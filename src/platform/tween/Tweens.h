// The tween factories and the target-wide controls.
//
//   Tweens::DOLocalMove(transform, {0, 100, 0}, 0.3f).SetEase(Ease::OutBack);
//   Tweens::DOFade(canvasGroup, 0, 0.5f).OnComplete([this] { Close(); });
//   auto seq = Tweens::Sequence();
//   seq.Append(Tweens::DOScale(t, 1.2f, 0.1f)).Append(Tweens::DOScale(t, 1, 0.1f));
//
// Each factory binds its tween to the object it animates: the tween dies, without running
// any callback, when that object is destroyed. Tweens start on the next frame step of the
// "TweenRunner" (see TweenRunner.h), reading their start value then, so a tween queued
// behind others in a sequence starts from where those left off.
//
// Widgets of the UI layer are reached by what they offer: anything with `alpha()` /
// `SetAlpha` fades its alpha (opacity groups), anything with `color()` / `SetColor` fades its
// colour's alpha (images, labels); `anchoredPosition`, `sizeDelta`, `fillAmount` and `value`
// likewise.
#pragma once

#include <concepts>
#include <functional>
#include <initializer_list>
#include <type_traits>

#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"
#include "platform/tween/Tween.h"

namespace platform {

namespace tween_traits {
template <class T>
concept HasAlpha = requires(T& t, float a) {
  { t.alpha() } -> std::convertible_to<float>;
  t.SetAlpha(a);
};
template <class T>
concept HasColor = requires(T& t, Color c) {
  { t.color() } -> std::convertible_to<Color>;
  t.SetColor(c);
};
template <class T>
concept HasAnchoredPosition = requires(T& t, Vector2 v) {
  { t.anchoredPosition() } -> std::convertible_to<Vector2>;
  t.SetAnchoredPosition(v);
};
template <class T>
concept HasSizeDelta = requires(T& t, Vector2 v) {
  { t.sizeDelta() } -> std::convertible_to<Vector2>;
  t.SetSizeDelta(v);
};
template <class T>
concept HasFillAmount = requires(T& t, float f) {
  { t.fillAmount() } -> std::convertible_to<float>;
  t.SetFillAmount(f);
};
template <class T>
concept HasValue = requires(T& t, float f) {
  { t.value() } -> std::convertible_to<float>;
  t.SetValue(f);
};
}  // namespace tween_traits

class Tweens {
 public:
  // Defaults given to every new tween (sequences always start Linear).
  static inline Ease defaultEase = Ease::OutQuad;
  static inline bool defaultAutoKill = true;

  // ---- Transforms ----
  static Tween DOMove(Transform* t, Vector3 to, float duration);
  static Tween DOMoveX(Transform* t, float to, float duration);
  static Tween DOMoveY(Transform* t, float to, float duration);
  static Tween DOMoveZ(Transform* t, float to, float duration);
  static Tween DOLocalMove(Transform* t, Vector3 to, float duration);
  static Tween DOLocalMoveX(Transform* t, float to, float duration);
  static Tween DOLocalMoveY(Transform* t, float to, float duration);
  static Tween DOLocalMoveZ(Transform* t, float to, float duration);
  static Tween DOScale(Transform* t, Vector3 to, float duration);
  static Tween DOScale(Transform* t, float to, float duration);
  // Euler angles in degrees, world or local.
  static Tween DORotate(Transform* t, Vector3 toEuler, float duration,
                        RotateMode mode = RotateMode::Fast);
  static Tween DOLocalRotate(Transform* t, Vector3 toEuler, float duration,
                             RotateMode mode = RotateMode::Fast);
  // Shakes the local position / scale / euler angles by `punch` and comes back: `vibrato`
  // half-swings over the duration, dying down; `elasticity` (0..1) scales the swings back.
  static Tween DOPunchPosition(Transform* t, Vector3 punch, float duration, int vibrato = 10,
                               float elasticity = 1);
  static Tween DOPunchScale(Transform* t, Vector3 punch, float duration, int vibrato = 10,
                            float elasticity = 1);
  static Tween DOPunchRotation(Transform* t, Vector3 punch, float duration, int vibrato = 10,
                               float elasticity = 1);
  // Moves to `to` in `numJumps` hops rising `jumpPower` above the straight path (along Y).
  static Tween DOJump(Transform* t, Vector3 to, float jumpPower, int numJumps, float duration);
  static Tween DOLocalJump(Transform* t, Vector3 to, float jumpPower, int numJumps, float duration);

  // ---- Widgets (see the header comment) ----
  template <class T>
  requires tween_traits::HasAlpha<T>
  static Tween DOFade(T* target, float to, float duration) {
    return Floats(
        target, 1, [target](float* v) { v[0] = target->alpha(); },
        [target](const float* v) { target->SetAlpha(v[0]); }, {to}, duration);
  }
  template <class T>
  requires(tween_traits::HasColor<T> && !tween_traits::HasAlpha<T>) static Tween
      DOFade(T* target, float to, float duration) {
    return Floats(
        target, 1, [target](float* v) { v[0] = Color(target->color()).a; },
        [target](const float* v) {
          Color c = target->color();
          c.a = v[0];
          target->SetColor(c);
        },
        {to}, duration);
  }
  template <class T>
  requires tween_traits::HasColor<T>
  static Tween DOColor(T* target, Color to, float duration) {
    return DOColor(
        target, [target] { return Color(target->color()); },
        [target](Color c) { target->SetColor(c); }, to, duration);
  }
  template <class T>
  requires tween_traits::HasAnchoredPosition<T>
  static Tween DOAnchorPos(T* target, Vector2 to, float duration) {
    return Floats(
        target, 2,
        [target](float* v) {
          Vector2 p = target->anchoredPosition();
          v[0] = p.x;
          v[1] = p.y;
        },
        [target](const float* v) {
          target->SetAnchoredPosition({v[0], v[1]});
        },
        {to.x, to.y}, duration);
  }
  template <class T>
  requires tween_traits::HasAnchoredPosition<T>
  static Tween DOAnchorPosX(T* target, float to, float duration) {
    return Floats(
        target, 1, [target](float* v) { v[0] = Vector2(target->anchoredPosition()).x; },
        [target](const float* v) {
          Vector2 p = target->anchoredPosition();
          target->SetAnchoredPosition({v[0], p.y});
        },
        {to}, duration);
  }
  template <class T>
  requires tween_traits::HasAnchoredPosition<T>
  static Tween DOAnchorPosY(T* target, float to, float duration) {
    return Floats(
        target, 1, [target](float* v) { v[0] = Vector2(target->anchoredPosition()).y; },
        [target](const float* v) {
          Vector2 p = target->anchoredPosition();
          target->SetAnchoredPosition({p.x, v[0]});
        },
        {to}, duration);
  }
  template <class T>
  requires tween_traits::HasSizeDelta<T>
  static Tween DOSizeDelta(T* target, Vector2 to, float duration) {
    return Floats(
        target, 2,
        [target](float* v) {
          Vector2 s = target->sizeDelta();
          v[0] = s.x;
          v[1] = s.y;
        },
        [target](const float* v) {
          target->SetSizeDelta({v[0], v[1]});
        },
        {to.x, to.y}, duration);
  }
  template <class T>
  requires tween_traits::HasFillAmount<T>
  static Tween DOFillAmount(T* target, float to, float duration) {
    return Floats(
        target, 1, [target](float* v) { v[0] = target->fillAmount(); },
        [target](const float* v) { target->SetFillAmount(v[0]); }, {to}, duration);
  }
  template <class T>
  requires tween_traits::HasValue<T>
  static Tween DOValue(T* target, float to, float duration) {
    return Floats(
        target, 1, [target](float* v) { v[0] = target->value(); },
        [target](const float* v) { target->SetValue(v[0]); }, {to}, duration);
  }

  // ---- A colour reached through accessors (a material's colour), bound to `target` ----
  static Tween DOColor(const Object* target, std::function<Color()> getter,
                       std::function<void(Color)> setter, Color to, float duration);
  static Tween DOFade(const Object* target, std::function<Color()> getter,
                      std::function<void(Color)> setter, float to, float duration);

  // ---- Values through a getter and a setter (bind with SetTarget when they belong to one) --
  static Tween To(std::function<float()> getter, std::function<void(float)> setter, float to,
                  float duration);
  static Tween To(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 to,
                  float duration);
  static Tween To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 to,
                  float duration);
  static Tween To(std::function<Color()> getter, std::function<void(Color)> setter, Color to,
                  float duration);

  // An empty sequence.
  static platform::Sequence Sequence();

  // Kills the tweens bound to `target` (not those inside sequences); returns how many.
  static int Kill(const Object* target, bool complete = false);
  static int KillAll(bool complete = false);
  // Whether a tween bound to `target` is alive and not yet complete (playing or paused).
  static bool IsTweening(const Object* target);
  static int PlayingCount();

 private:
  using Reader = std::function<void(float*)>;
  using Writer = std::function<void(const float*)>;
  struct Values {
    float v[4] = {0, 0, 0, 0};
    Values(std::initializer_list<float> l) {
      int i = 0;
      for (float f : l)
        if (i < 4) v[i++] = f;
    }
  };
  // A tween of `dims` channels; `subject` (if any) is the object the accessors touch.
  static Tween Floats(const Object* subject, int dims, Reader get, Writer set, Values to,
                      float duration);
};

}  // namespace platform
