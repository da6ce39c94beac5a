/*
 * Moves tweens through time and turns their elapsed time into values for their setters. Each
 * frame, Step hands the top-level records to Advance, which spends the delay, starts the tween,
 * renders the new position and finishes it at the end. Rendering a single tween computes its
 * channels, while rendering a sequence sweeps a playhead over its entries and drives the nested
 * tweens through GotoChild. Killing only marks a record and queues its slot; Collect recycles it
 * once the outermost Busy scope ends. Callbacks may kill or restart the very tween being
 * processed, so code that calls out saves the serial first and checks it afterwards.
 */
#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/tween/TweenCore.h"
#include "platform/tween/TweenRunner.h"

namespace platform {

void TweenRunner::Update() {
  manager_.Step(Time::deltaTime(), Time::unscaledDeltaTime());
}

namespace detail {
namespace {

// Frame times are floats: this slack lets a 1 s tween end on the 50th frame of 0.02 s.
constexpr float kEps = 1e-5f;
constexpr float kPi = 3.14159265358979f;

// Starts at 1 because serial 0 marks an empty slot and a handle without a tween.
uint64_t g_nextSerial = 1;  // never reused, across engines too

Ref<TweenRunner>& Runner() {
  static Ref<TweenRunner> runner;
  return runner;
}

// Loop index and time within that loop. A loop boundary belongs to the end of the loop
// before it, so "complete" always renders an end value.
void LoopPosition(const TweenRecord& r, float position, int& loop, float& local) {
  // Avoids dividing by zero below. The last loop is reported, so a Yoyo tween with two loops still
  // ends on its way back.
  if (r.duration <= 0) {
    loop = r.loops > 0 ? r.loops - 1 : 0;
    local = 0;
    return;
  }
  if (position <= 0) {
    loop = 0;
    local = 0;
    return;
  }
  // Rounding up and subtracting one gives a boundary to the earlier loop: with duration 2,
  // position 4 is loop 1 at local 2, while 4.5 is loop 2 at local 0.5.
  double k = std::ceil(static_cast<double>(position) / r.duration) - 1;
  // Clamped before the cast, since converting an out-of-range double to int is undefined; the
  // spare 1 leaves room for loop + 1.
  loop = k < 0 ? 0 : static_cast<int>(std::min<double>(k, std::numeric_limits<int>::max() - 1));
  if (r.loops > 0 && loop > r.loops - 1) loop = r.loops - 1;
  local = position - static_cast<float>(loop) * r.duration;
  if (local > r.duration) local = r.duration;
  if (local < 0) local = 0;
}

int CompletedLoops(const TweenRecord& r, float position, int loop, float local) {
  if (r.loops > 0 && position >= TweenManager::FullDuration(r) - kEps) return r.loops;
  // A loop counts as done on its boundary: duration 2 at position 4 gives loop 1 with local 2,
  // hence two completed loops.
  return local >= r.duration - kEps && position > 0 ? loop + 1 : loop;
}

// Brings an angle difference into -180 to 180, the short way round: 270 becomes -90.
float WrapAngle(float d) {
  d = std::fmod(d, 360.f);
  if (d > 180) d -= 360;
  if (d < -180) d += 360;
  return d;
}

// The punch: swings that die down linearly; swings against the punch are scaled by the
// elasticity (0: it only ever moves in the punch direction).
float PunchShare(float t, int vibrato, float elasticity) {
  // An ease can overshoot past 1, where the fading factor below would turn negative; the punch
  // rests at its start value there.
  if (t >= 1) return 0;
  // Vibrato counts half swings: with 10, t = 0.05 is the first peak at 0.95, and t = 0.15 is a
  // backward swing of -0.85 times the elasticity.
  float s = std::sin(t * static_cast<float>(vibrato < 1 ? 1 : vibrato) * kPi);
  if (s < 0) s *= elasticity;
  return s * (1 - t);
}

// One parabolic hop per jump, 1 at the top of each.
float JumpShare(float t, int jumps) {
  // With two jumps, t = 0.25 gives x = 0.5 and the full height 1, and t = 0.5 is back on the
  // ground.
  float x = t * static_cast<float>(jumps < 1 ? 1 : jumps);
  float f = x - std::floor(x);
  if (t >= 1) f = 0;
  return 4 * f * (1 - f);
}

}  // namespace

// Puts back every default except the slot, which is the record's own index. A field added to
// TweenRecord must be reset here too, or the next tween in the slot inherits it. Clearing the
// functions also releases whatever they captured.
void TweenRecord::Reset() {
  serial = 0;
  kind = TweenKind::Tweener;
  subject = nullptr;
  target = nullptr;
  hasSubject = false;
  targetKey = nullptr;
  duration = delay = delayLeft = position = 0;
  loops = 1;
  completedLoops = 0;
  loopType = LoopType::Restart;
  playing = true;
  started = complete = killed = false;
  autoKill = true;
  unscaled = relative = nested = valuesReady = rendered = false;
  ease = Ease::OutQuad;
  overshoot = period = 0;
  curve.reset();
  onStart = nullptr;
  onUpdate = nullptr;
  onComplete = nullptr;
  motion = TweenMotion::Lerp;
  dims = 1;
  shortestAngles = false;
  start = end = change = {};
  get = nullptr;
  set = nullptr;
  vibrato = 10;
  elasticity = 1;
  jumpPower = 0;
  jumpCount = 1;
  entries.clear();
  lastInsert = 0;
  sorted = true;
}

// Scopes nest, for example Kill called from a callback inside Step. Only the last one to close
// recycles, so record references held further up the stack keep naming the same tween.
struct TweenManager::Busy {
  explicit Busy(TweenManager& m) : m(m) { ++m.busy_; }
  ~Busy() {
    if (--m.busy_ == 0) m.Collect();
  }
  TweenManager& m;
};

TweenManager::TweenManager() {
  slots_.reserve(64);
  active_.reserve(64);
  pending_.reserve(16);
}

TweenManager::~TweenManager() = default;

TweenRecord& TweenManager::Create(TweenKind kind) {
  uint32_t slot;
  if (!free_.empty()) {
    slot = free_.back();
    free_.pop_back();
  } else {
    slot = static_cast<uint32_t>(slots_.size());
    // Each record has its own allocation, so references to it survive the growth of slots_.
    slots_.push_back(std::make_unique<TweenRecord>());
  }
  TweenRecord& r = *slots_[slot];
  r.slot = slot;
  r.serial = g_nextSerial++;
  r.kind = kind;
  // Linear keeps nested tweens at their own pace; the OutQuad default would warp the whole
  // timeline.
  if (kind == TweenKind::Sequence) r.ease = Ease::Linear;
  active_.push_back(slot);
  return r;
}

// Returns none for a recycled slot, whose serial differs, and also for a killed record that still
// waits for Collect.
TweenRecord* TweenManager::Find(TweenId id) {
  if (id.serial == 0 || id.slot >= slots_.size()) return nullptr;
  TweenRecord* r = slots_[id.slot].get();
  return r->serial == id.serial && !r->killed ? r : nullptr;
}

bool TweenManager::Alive(const TweenRecord& r) {
  return (!r.hasSubject || r.subject) && (!r.targetKey || r.target);
}

void TweenManager::Fire(const TweenCallback& cb) {
  if (!cb) return;
  TweenCallback keep = cb;  // the record may be reset while it runs
  keep();
}

float TweenManager::FullDuration(const TweenRecord& r) {
  // Tested before the loop count, so a tween of zero length ends at once even when set to loop
  // forever.
  if (r.duration <= 0) return 0;
  if (r.loops < 0) return std::numeric_limits<float>::infinity();
  return r.duration * static_cast<float>(r.loops < 1 ? 1 : r.loops);
}

float TweenManager::EasedShare(const TweenRecord& r, float t) const {
  if (r.curve && !r.curve->empty()) {
    const AnimationCurve& c = *r.curve;
    // Stretches t over the curve's own key range: for keys from 2 to 4, t = 0.5 evaluates at 3.
    return c.Evaluate(c.startTime() + (c.endTime() - c.startTime()) * t);
  }
  return EaseValue(r.ease, t, r.overshoot, r.period);
}

// ---- Frame ----------------------------------------------------------------------------------

void TweenManager::Step(float dt, float udt) {
  Busy busy(*this);
  const size_t count = active_.size();  // tweens made during the step start next frame
  // Goes by index because a callback may create a tween and reallocate active_. Nothing is removed
  // from the list meanwhile, since Busy holds Collect back.
  for (size_t i = 0; i < count; ++i) {
    TweenRecord& r = *slots_[active_[i]];
    if (r.serial == 0 || r.killed || r.nested) continue;
    if (!Alive(r)) {
      MarkKilled(r);
      continue;
    }
    if (!r.playing || r.complete) continue;
    Advance(r, r.unscaled ? udt : dt);
  }
}

void TweenManager::Advance(TweenRecord& r, float dt) {
  if (r.delayLeft > 0) {
    r.delayLeft -= dt;
    if (r.delayLeft > kEps) return;
    // The part of the frame beyond the delay is played: 0.01 s left in a 0.02 s frame advances the
    // tween by 0.01 s.
    dt = r.delayLeft < 0 ? -r.delayLeft : 0;
    r.delayLeft = 0;
  }
  const uint64_t serial = r.serial;
  auto live = [&] { return r.serial == serial && !r.killed; };
  // Starting only after the delay means the start value is read when motion begins, not when the
  // tween was created.
  if (!r.started) {
    Startup(r);
    Fire(r.onStart);
    if (!live()) return;
  }
  float full = FullDuration(r);
  float next = r.position + dt;
  // For endless loops the full length is infinite, so this stays false. Otherwise the position
  // snaps to the exact end, and the last frame renders the end value.
  bool done = next >= full - kEps;
  if (done) next = full;
  Render(r, next);
  if (!live()) return;
  Fire(r.onUpdate);
  if (!live()) return;
  if (done) Finish(r);
}

void TweenManager::Finish(TweenRecord& r) {
  const uint64_t serial = r.serial;
  // Set before the callback, so that a Restart inside it, which clears this flag, is not
  // overwritten and escapes the auto-kill below.
  r.complete = true;
  r.playing = false;
  Fire(r.onComplete);
  // The callback may have restarted or killed it.
  if (r.serial == serial && !r.killed && r.complete && r.autoKill) MarkKilled(r);
}

void TweenManager::ReadStart(TweenRecord& r) {
  if (r.kind != TweenKind::Tweener || !r.get) return;
  r.start = r.get();
}

void TweenManager::Startup(TweenRecord& r) {
  r.started = true;
  if (r.kind == TweenKind::Sequence) {
    if (!r.sorted) {
      // Sweep relies on this order. A stable sort keeps entries with equal starts in the order
      // they were added.
      std::stable_sort(
          r.entries.begin(), r.entries.end(),
          [](const SequenceEntry& a, const SequenceEntry& b) { return a.start < b.start; });
      r.sorted = true;
    }
    return;
  }
  // Values are captured once. Restart leaves them alone, so a replay runs between the same two
  // ends.
  if (r.valuesReady) return;
  r.valuesReady = true;
  ReadStart(r);
  for (int d = 0; d < r.dims; ++d) {
    // For a punch, the end value holds the strength of the swing, not a place to arrive at.
    if (r.motion == TweenMotion::Punch) {
      r.change.v[d] = r.end.v[d];
      continue;
    }
    if (r.relative) r.end.v[d] = r.start.v[d] + r.end.v[d];
    r.change.v[d] = r.end.v[d] - r.start.v[d];
    // Going from 350 to 10 degrees gives -340, which wraps to a turn of 20.
    if (r.shortestAngles) r.change.v[d] = WrapAngle(r.change.v[d]);
  }
}

// ---- Rendering ------------------------------------------------------------------------------

void TweenManager::Render(TweenRecord& r, float position) {
  if (r.kind == TweenKind::Sequence)
    RenderSequence(r, position);
  else
    RenderTweener(r, position);
  // Stored only after rendering, because RenderSequence reads the previous playhead from it. A
  // record that was reset meanwhile must keep its cleared position.
  if (r.serial != 0) r.position = position;
}

void TweenManager::RenderTweener(TweenRecord& r, float position) {
  int loop;
  float local;
  LoopPosition(r, position, loop, local);
  float t = r.duration > 0 ? local / r.duration : 1;
  // Flipped before easing, so the way back retraces the same curve in reverse.
  if (r.loopType == LoopType::Yoyo && (loop & 1)) t = 1 - t;
  float e = EasedShare(r, t);
  // Each finished loop shifts the result by one whole change: start 0, change 10, halfway through
  // the third loop gives 25.
  float laps = r.loopType == LoopType::Incremental ? static_cast<float>(loop) : 0;
  TweenValue v;
  for (int d = 0; d < r.dims; ++d) {
    switch (r.motion) {
      case TweenMotion::Lerp:
      case TweenMotion::Jump:
        v.v[d] = r.start.v[d] + r.change.v[d] * (e + laps);
        break;
      case TweenMotion::Punch:
        v.v[d] = r.start.v[d] + r.change.v[d] * PunchShare(e, r.vibrato, r.elasticity);
        break;
    }
  }
  if (r.motion == TweenMotion::Jump) v.v[1] += r.jumpPower * JumpShare(e, r.jumpCount);
  r.completedLoops = CompletedLoops(r, position, loop, local);
  if (r.set) r.set(v);
}

// Maps loop time to the eased place on the timeline: for a linear 4 s Yoyo sequence, 1 s into loop
// 1 is second 3.
float TweenManager::Timeline(const TweenRecord& s, int loop, float local) const {
  if (s.duration <= 0) return 0;
  float t = local / s.duration;
  if (s.loopType == LoopType::Yoyo && (loop & 1)) t = 1 - t;
  return EasedShare(s, t) * s.duration;
}

// A sequence keeps its children in step with its own playhead. Moving forward, children are
// brought up to date in order of their start (so a later tween of the same property reads
// the value the earlier one left); moving back, in reverse order. Callbacks run when the
// playhead passes them going forward. Incremental loops of a sequence behave as Restart.
void TweenManager::RenderSequence(TweenRecord& s, float position) {
  const uint64_t serial = s.serial;
  auto live = [&] { return s.serial == serial && !s.killed; };
  const bool first = !s.rendered;
  s.rendered = true;
  const float old = first ? 0 : s.position;
  if (s.duration <= 0) {
    if (first) Sweep(s, 0, 0);
    if (live()) s.completedLoops = s.loops > 0 ? s.loops : 0;
    return;
  }
  int k0, k1;
  float l0, l1;
  LoopPosition(s, old, k0, l0);
  LoopPosition(s, position, k1, l1);
  if (position < old) {  // rewinding
    Sweep(s, Timeline(s, k0, l0), Timeline(s, k1, l1));
  } else if (k0 == k1) {
    Sweep(s, Timeline(s, k0, l0), Timeline(s, k1, l1));
  } else {
    const bool yoyo = s.loopType == LoopType::Yoyo;
    // Where the playhead stands when loop k ends: odd Yoyo loops run backwards and end at 0.
    auto loopEnd = [&](int k) { return yoyo && (k & 1) ? 0.f : s.duration; };
    Sweep(s, Timeline(s, k0, l0), loopEnd(k0));
    // Jumping from loop 0 to loop 9 sets k0 to 7, so just loops 8 and 9 are swept.
    if (k1 - k0 > 2) k0 = k1 - 2;  // whole loops skipped in one frame leave no trace
    for (int k = k0 + 1; k <= k1 && live(); ++k) {
      float from = loopEnd(k - 1);
      if (!yoyo) {
        // This backward sweep also clears the fired flags, so callbacks run again in the new loop.
        Sweep(s, s.duration, 0);  // back to the start values
        from = 0;
      }
      if (!live()) return;
      Sweep(s, from, k == k1 ? Timeline(s, k1, l1) : loopEnd(k));
    }
  }
  if (!live()) return;
  s.completedLoops = CompletedLoops(s, position, k1, l1);
}

void TweenManager::Sweep(TweenRecord& s, float from, float to) {
  const uint64_t serial = s.serial;
  auto live = [&] { return s.serial == serial && !s.killed; };
  if (to >= from) {
    for (size_t i = 0; i < s.entries.size() && live(); ++i) {
      SequenceEntry& e = s.entries[i];
      if (e.child.serial == 0) {
        // The lower bound is left to the fired flag, so a callback at 1 s runs once when the
        // playhead goes from 0.98 to 1.02, and not on the next frame.
        if (!e.fired && e.start <= to + kEps) {
          e.fired = true;
          Fire(e.callback);
        }
        continue;
      }
      // Skips children that do not touch the swept range. A child spanning 1 to 3 is still visited
      // by a sweep from 2.9 to 3.1 and clamped to its exact end, then left alone.
      if (e.start > to + kEps || e.start + e.length < from - kEps) continue;
      GotoChild(e.child, std::clamp(to - e.start, 0.f, e.length));
    }
  } else {
    for (size_t i = s.entries.size(); i-- > 0 && live();) {
      SequenceEntry& e = s.entries[i];
      if (e.child.serial == 0) {
        if (e.start >= to - kEps) e.fired = false;  // runs again on the next pass forward
        continue;
      }
      if (e.start > from + kEps || e.start + e.length < to - kEps) continue;
      // A child whose start has been passed on the way back is clamped to 0, which restores its
      // start value.
      GotoChild(e.child, std::clamp(to - e.start, 0.f, e.length));
    }
  }
}

// `local` is the child's own elapsed time with its loops but without its delay, which Nest has
// already added to the entry's start. A finished child is not auto-killed, as the playhead may
// come back to it.
void TweenManager::GotoChild(TweenId id, float local) {
  TweenRecord* c = Find(id);
  if (!c) return;
  if (!Alive(*c)) {
    MarkKilled(*c);
    return;
  }
  const uint64_t serial = c->serial;
  auto live = [&] { return c->serial == serial && !c->killed; };
  if (!c->started) {
    Startup(*c);
    Fire(c->onStart);
    if (!live()) return;
  }
  Render(*c, local);
  if (!live()) return;
  Fire(c->onUpdate);
  if (!live()) return;
  if (local >= FullDuration(*c) - kEps) {
    if (!c->complete) {
      c->complete = true;
      Fire(c->onComplete);
    }
  } else {
    // Moving back off the end lets OnComplete run again on the next pass.
    c->complete = false;
  }
}

// ---- Control --------------------------------------------------------------------------------

void TweenManager::Complete(TweenRecord& r) {
  if (r.nested || r.killed || r.complete) return;
  Busy busy(*this);
  const uint64_t serial = r.serial;
  auto live = [&] { return r.serial == serial && !r.killed; };
  r.delayLeft = 0;
  if (!r.started) {
    Startup(r);
    Fire(r.onStart);
    if (!live()) return;
  }
  float full = FullDuration(r);
  float end = full;
  // An endless tween has no final position, so it goes to the end of its current loop: duration 2
  // at position 5 ends at 6.
  if (std::isinf(full)) {
    int loop;
    float local;
    LoopPosition(r, r.position, loop, local);
    end = static_cast<float>(loop + 1) * r.duration;
  }
  Render(r, end);
  if (!live()) return;
  Finish(r);
}

void TweenManager::Kill(TweenRecord& r, bool complete) {
  Busy busy(*this);
  const uint64_t serial = r.serial;
  if (complete && !r.nested) Complete(r);
  // Complete may already have killed the tween through auto-kill; MarkKilled ignores the second
  // call.
  if (r.serial == serial) MarkKilled(r);
}

void TweenManager::Restart(TweenRecord& r, bool includeDelay, bool play) {
  if (r.nested || r.killed) return;
  Busy busy(*this);
  const uint64_t serial = r.serial;
  // Renders the start values back before the state is cleared. `started` stays set, so OnStart
  // does not run a second time.
  if (r.started && r.position > 0) Render(r, 0);
  if (r.serial != serial || r.killed) return;
  r.position = 0;
  r.completedLoops = 0;
  r.complete = false;
  r.playing = play;
  r.delayLeft = includeDelay ? r.delay : 0;
}

bool TweenManager::Nest(TweenRecord& seq, TweenRecord& child, float at) {
  if (&seq == &child || child.nested || child.started || seq.nested || seq.started) {
    Debug::LogWarning(
        "tween: a tween joins a sequence only once, before either has started; ignored");
    return false;
  }
  child.nested = true;
  child.playing = true;
  if (child.loops < 0) child.loops = 1;  // a sequence needs a finite length
  // The child's delay becomes part of its placement: at 2 with delay 0.5 and two loops of 1 s, it
  // starts at 2.5, lasts 2, and the sequence reaches at least 4.5.
  float start = at + child.delay;
  float length = FullDuration(child);
  seq.entries.push_back({{child.slot, child.serial}, start, length, nullptr});
  seq.sorted = false;
  seq.duration = std::max(seq.duration, start + length);
  // Asks the next Collect to drop the child from active_; until then, the nested flag makes Step
  // skip it.
  compact_ = true;
  return true;
}

void TweenManager::MarkKilled(TweenRecord& r) {
  // A slot queued twice would enter the free list twice and be given to two tweens.
  if (r.killed || r.serial == 0) return;
  r.killed = true;
  r.playing = false;
  pending_.push_back(r.slot);
  for (auto& e : r.entries)
    if (TweenRecord* c = Find(e.child)) MarkKilled(*c);
  if (busy_ == 0) Collect();
}

void TweenManager::Collect() {
  if (pending_.empty() && !compact_) return;
  for (uint32_t slot : pending_) {
    slots_[slot]->Reset();
    free_.push_back(slot);
  }
  pending_.clear();
  compact_ = false;
  // Freed slots must leave the list before Create reuses them, or the new tween would be listed
  // twice and stepped twice per frame. The remaining order is kept.
  std::erase_if(active_, [&](uint32_t s) {
    const TweenRecord& r = *slots_[s];
    return r.serial == 0 || r.nested;
  });
}

int TweenManager::KillTarget(const Object* target, bool complete) {
  if (!target) return 0;
  Busy busy(*this);
  // Matches are gathered first, because completing a tween runs callbacks that may create others
  // and grow active_.
  scratch_.clear();
  for (uint32_t s : active_) {
    const TweenRecord& r = *slots_[s];
    if (r.serial != 0 && !r.killed && !r.nested && r.targetKey == target) scratch_.push_back(s);
  }
  int n = 0;
  for (size_t i = 0; i < scratch_.size(); ++i) {
    TweenRecord& r = *slots_[scratch_[i]];
    // An earlier callback in this pass may have killed this one already; it is not counted then.
    if (r.serial == 0 || r.killed) continue;
    Kill(r, complete);
    ++n;
  }
  return n;
}

int TweenManager::KillAll(bool complete) {
  Busy busy(*this);
  // Works on a copy for the same reason as KillTarget. A sequence counts as one, whatever it
  // contains.
  scratch_.assign(active_.begin(), active_.end());
  int n = 0;
  for (size_t i = 0; i < scratch_.size(); ++i) {
    TweenRecord& r = *slots_[scratch_[i]];
    if (r.serial == 0 || r.killed || r.nested) continue;
    Kill(r, complete);
    ++n;
  }
  return n;
}

bool TweenManager::IsTweening(const Object* target) {
  if (!target) return false;
  for (uint32_t s : active_) {
    const TweenRecord& r = *slots_[s];
    // A completed tween kept without auto-kill does not count, nor does one whose object has died
    // since the last step.
    if (r.serial != 0 && !r.killed && !r.nested && !r.complete && r.targetKey == target && Alive(r))
      return true;
  }
  return false;
}

// Counts tweens still waiting out their delay, but not paused ones.
int TweenManager::PlayingCount() {
  int n = 0;
  for (uint32_t s : active_) {
    const TweenRecord& r = *slots_[s];
    if (r.serial != 0 && !r.killed && !r.nested && r.playing && !r.complete && Alive(r)) ++n;
  }
  return n;
}

// ---- The runner -----------------------------------------------------------------------------

TweenManager* CurrentManager() {
  auto& r = Runner();
  return r ? &r->manager() : nullptr;
}

TweenManager& EnsureManager() {
  // A reference to the shared static, so the assignment below is what later calls find.
  auto& r = Runner();
  if (!r) {
    GameObject* host = GameObject::Create("TweenRunner");
    DontDestroyOnLoad(host);
    r = host->AddComponent<TweenRunner>();
  }
  return r->manager();
}

}  // namespace detail
}  // namespace platform
