// The records behind tween handles and the manager that owns and steps them. Internal to the
// tween layer: game code uses the handles of Tween.h and the factories of Tweens.h.
//
// Records live in stable slots that are recycled, so steady-state stepping allocates nothing;
// a handle names a slot plus the serial of the tween that held it, so a handle to a finished
// tween never reaches the slot's next tween.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/Object.h"
#include "platform/tween/AnimationCurve.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TweenTypes.h"

namespace platform::detail {

// Up to four animated channels (a float, a vector or a colour).
struct TweenValue {
  float v[4] = {0, 0, 0, 0};
};

struct TweenId {
  uint32_t slot = 0;
  uint64_t serial = 0;  // 0: no tween
  bool operator==(const TweenId&) const = default;
};

enum class TweenKind : uint8_t { Tweener, Sequence };
enum class TweenMotion : uint8_t { Lerp, Punch, Jump };

// One placement in a sequence: a nested tween, or a callback when `child` is empty.
struct SequenceEntry {
  TweenId child;
  float start = 0;
  float length = 0;
  TweenCallback callback;
  bool fired = false;  // a callback ran on this pass of the timeline
};

struct TweenRecord {
  uint32_t slot = 0;
  uint64_t serial = 0;
  TweenKind kind = TweenKind::Tweener;

  // The object whose values the accessors touch (none for value tweens), and the object the
  // tween is bound to for Kill / IsTweening. Either one dying kills the tween silently.
  Ref<Object> subject, target;
  bool hasSubject = false;
  const Object* targetKey = nullptr;

  float duration = 0, delay = 0, delayLeft = 0;
  float position = 0;  // elapsed time, loops included, delay excluded
  int loops = 1;       // -1: forever
  int completedLoops = 0;
  LoopType loopType = LoopType::Restart;

  bool playing = true;
  bool started = false;
  bool complete = false;
  bool killed = false;
  bool autoKill = true;
  bool unscaled = false;
  bool relative = false;
  bool nested = false;       // driven by a sequence, not by the manager
  bool valuesReady = false;  // start and change are known
  bool rendered = false;     // a sequence has swept its first frame

  Ease ease = Ease::OutQuad;
  float overshoot = 0, period = 0;
  std::shared_ptr<const AnimationCurve> curve;

  TweenCallback onStart, onUpdate, onComplete;

  // Tweener.
  TweenMotion motion = TweenMotion::Lerp;
  int dims = 1;
  bool shortestAngles = false;
  TweenValue start, end, change;
  std::function<TweenValue()> get;
  std::function<void(const TweenValue&)> set;
  int vibrato = 10;
  float elasticity = 1;
  float jumpPower = 0;
  int jumpCount = 1;

  // Sequence.
  std::vector<SequenceEntry> entries;
  float lastInsert = 0;  // where Join places the next tween
  bool sorted = true;

  void Reset();
};

class TweenManager {
 public:
  TweenManager();
  ~TweenManager();
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;

  TweenRecord& Create(TweenKind kind);
  // The live record of a handle, or none once its tween was killed.
  TweenRecord* Find(TweenId id);

  // One frame: advances every playing top-level tween by the scaled or unscaled delta.
  void Step(float deltaTime, float unscaledDeltaTime);

  void Kill(TweenRecord& r, bool complete);
  void Complete(TweenRecord& r);
  void Restart(TweenRecord& r, bool includeDelay, bool play);
  // Reads the current value as the start (used by From before the tween plays).
  void ReadStart(TweenRecord& r);
  void Render(TweenRecord& r, float position);
  // Places `child` into `seq` at `at` seconds; false (and a logged warning) when it cannot be.
  bool Nest(TweenRecord& seq, TweenRecord& child, float at);

  int KillTarget(const Object* target, bool complete);
  int KillAll(bool complete);
  bool IsTweening(const Object* target);
  int PlayingCount();
  size_t slotCount() const { return slots_.size(); }

  static float FullDuration(const TweenRecord& r);

 private:
  struct Busy;  // defers recycling while tween code runs (callbacks may kill anything)
  void Advance(TweenRecord& r, float dt);
  void Startup(TweenRecord& r);
  void Finish(TweenRecord& r);
  void MarkKilled(TweenRecord& r);
  void Collect();
  void RenderTweener(TweenRecord& r, float position);
  void RenderSequence(TweenRecord& s, float position);
  void Sweep(TweenRecord& s, float from, float to);
  void GotoChild(TweenId child, float local);
  float Timeline(const TweenRecord& s, int loop, float local) const;
  float EasedShare(const TweenRecord& r, float t) const;
  static bool Alive(const TweenRecord& r);
  static void Fire(const TweenCallback& cb);

  std::vector<std::unique_ptr<TweenRecord>> slots_;
  std::vector<uint32_t> free_;
  std::vector<uint32_t> active_;   // top-level tweens in creation order
  std::vector<uint32_t> pending_;  // killed, recycled when no tween code runs
  std::vector<uint32_t> scratch_;
  int busy_ = 0;
  bool compact_ = false;
};

// The manager of the running engine, or none before the first tween.
TweenManager* CurrentManager();
// Makes the manager (and its runner object) on first use.
TweenManager& EnsureManager();

}  // namespace platform::detail
