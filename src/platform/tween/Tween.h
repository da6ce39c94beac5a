// Handles to running tweens, with the fluent settings:
//   Tweens::DOLocalMove(t, {0, 100, 0}, 0.3f).SetEase(Ease::OutBack).OnComplete([] { … });
// A handle is two integers; copying it is free, and it goes inert (every call a no-op, every
// query "not active") once its tween has been killed, completed with auto-kill on, or has
// lost its target. `Sequence` chains tweens on one timeline.
#pragma once

#include <utility>

#include "platform/engine/Object.h"
#include "platform/tween/AnimationCurve.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TweenCore.h"
#include "platform/tween/TweenTypes.h"

namespace platform {

// What every handle offers: queries and playback control.
class TweenHandle {
 public:
  TweenHandle() = default;
  explicit TweenHandle(detail::TweenId id) : id_(id) {}

  // Not killed (a completed tween kept with SetAutoKill(false) stays active).
  bool IsActive() const;
  bool IsPlaying() const;
  bool IsComplete() const;
  // Seconds of one loop, or of all loops (infinite for endless loops); delay excluded.
  float Duration(bool includeLoops = true) const;
  // Seconds played, of all loops or of the current one; delay excluded.
  float Elapsed(bool includeLoops = true) const;
  int CompletedLoops() const;
  float Delay() const;

  void Play() const;
  void Pause() const;
  void TogglePause() const;
  // Back to the start values and playing again (the delay too unless told otherwise).
  void Restart(bool includeDelay = true) const;
  // Back to the start values, paused.
  void Rewind() const;
  // Jumps to the end value and runs OnComplete (then dies if auto-kill is on).
  void Complete() const;
  // Stops the tween for good; with `complete`, it first jumps to its end and runs OnComplete.
  void Kill(bool complete = false) const;

  detail::TweenId id() const { return id_; }
  bool operator==(const TweenHandle& o) const { return id_ == o.id_; }

 protected:
  detail::TweenRecord* record() const;
  detail::TweenId id_;
};

namespace detail {
// The setters behind TweenSettings, shared by tweens and sequences.
struct SettingsOps {
  static void Ease(TweenRecord& r, platform::Ease e, float a, float p);
  static void Curve(TweenRecord& r, const AnimationCurve& c);
  static void Loops(TweenRecord& r, int loops, LoopType type);
  static void Delay(TweenRecord& r, float d);
  static void Unscaled(TweenRecord& r, bool on);
  static void AutoKill(TweenRecord& r, bool on);
  static void Relative(TweenRecord& r, bool on);
  static void Target(TweenRecord& r, const Object* target);
  static void OnStart(TweenRecord& r, TweenCallback cb);
  static void OnUpdate(TweenRecord& r, TweenCallback cb);
  static void OnComplete(TweenRecord& r, TweenCallback cb);
};
}  // namespace detail

// Settings shared by tweens and sequences; each returns the handle itself for chaining.
template <class Self>
class TweenSettings : public TweenHandle {
 public:
  using TweenHandle::TweenHandle;

  Self& SetEase(Ease ease) { return Apply(&detail::SettingsOps::Ease, ease, 0.f, 0.f); }
  Self& SetEase(Ease ease, float overshoot) {
    return Apply(&detail::SettingsOps::Ease, ease, overshoot, 0.f);
  }
  Self& SetEase(Ease ease, float amplitude, float period) {
    return Apply(&detail::SettingsOps::Ease, ease, amplitude, period);
  }
  Self& SetEase(const AnimationCurve& curve) { return Apply(&detail::SettingsOps::Curve, curve); }
  // `loops` -1 repeats forever.
  Self& SetLoops(int loops, LoopType type = LoopType::Restart) {
    return Apply(&detail::SettingsOps::Loops, loops, type);
  }
  Self& SetDelay(float seconds) { return Apply(&detail::SettingsOps::Delay, seconds); }
  // true: runs on unscaled time (ignores Time::timeScale, so it plays while the game is paused).
  Self& SetUpdate(bool unscaledTime) { return Apply(&detail::SettingsOps::Unscaled, unscaledTime); }
  // false: the tween stays after completing (for Restart) until killed.
  Self& SetAutoKill(bool autoKill = true) {
    return Apply(&detail::SettingsOps::AutoKill, autoKill);
  }
  // The end value is an offset from the value the tween starts from.
  Self& SetRelative(bool relative = true) {
    return Apply(&detail::SettingsOps::Relative, relative);
  }
  // Binds the tween to an object: it dies silently with it, and Tweens::Kill(object) finds it.
  Self& SetTarget(const Object* target) { return Apply(&detail::SettingsOps::Target, target); }
  Self& OnStart(TweenCallback cb) { return Apply(&detail::SettingsOps::OnStart, std::move(cb)); }
  Self& OnUpdate(TweenCallback cb) { return Apply(&detail::SettingsOps::OnUpdate, std::move(cb)); }
  Self& OnComplete(TweenCallback cb) {
    return Apply(&detail::SettingsOps::OnComplete, std::move(cb));
  }

 private:
  template <class Fn, class... A>
  Self& Apply(Fn fn, A&&... args) {
    if (auto* r = record()) fn(*r, std::forward<A>(args)...);
    return static_cast<Self&>(*this);
  }
};

// One animated value.
class Tween : public TweenSettings<Tween> {
 public:
  using TweenSettings::TweenSettings;
  // Plays from the given end value to the current one: the target jumps to the given value at
  // once. With `relative`, the given value is an offset from the current one.
  Tween& From(bool relative = false);
};

// Tweens and callbacks on one timeline. Add everything before the sequence starts playing
// (it starts on the next frame); a tween added to a sequence is driven by it alone.
class Sequence : public TweenSettings<Sequence> {
 public:
  using TweenSettings::TweenSettings;
  // After everything added so far.
  Sequence& Append(const TweenHandle& t);
  // At the same time as the tween added last.
  Sequence& Join(const TweenHandle& t);
  // At `atSeconds` from the sequence's start.
  Sequence& Insert(float atSeconds, const TweenHandle& t);
  Sequence& AppendInterval(float seconds);
  // Moves everything later by `seconds`.
  Sequence& PrependInterval(float seconds);
  Sequence& AppendCallback(TweenCallback cb);
  Sequence& PrependCallback(TweenCallback cb);
  Sequence& InsertCallback(float atSeconds, TweenCallback cb);
};

}  // namespace platform
