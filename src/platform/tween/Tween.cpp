/*
 * Implements the handles through which callers steer tweens, change their settings and build
 * sequences. A handle holds an id, not a record: each call looks the record up in the current
 * manager and does nothing, or returns a zero or false, when there is none. Restarting,
 * completing, killing and nesting are passed to the manager, while simple settings are written
 * straight into the record. Sequences are put together before they start, with the record's
 * duration and lastInsert deciding where the next piece goes.
 */
#include "platform/tween/Tween.h"

#include <algorithm>

namespace platform {

using detail::TweenManager;
using detail::TweenRecord;

namespace {
TweenManager* Mgr() {
  return detail::CurrentManager();
}
}  // namespace

// Looked up afresh on each call, so callers should not keep the pointer across calls that may
// remove tweens.
TweenRecord* TweenHandle::record() const {
  TweenManager* m = Mgr();
  return m ? m->Find(id_) : nullptr;
}

bool TweenHandle::IsActive() const {
  return record() != nullptr;
}
bool TweenHandle::IsPlaying() const {
  auto* r = record();
  return r && r->playing && !r->complete;
}
bool TweenHandle::IsComplete() const {
  auto* r = record();
  return r && r->complete;
}
float TweenHandle::Duration(bool includeLoops) const {
  auto* r = record();
  if (!r) return 0;
  return includeLoops ? TweenManager::FullDuration(*r) : r->duration;
}
// Without loops, the finished ones are taken off: position 5 with duration 2 and two completed
// loops gives 1. The clamp keeps the result within one loop, and a zero-length tween returns its
// position as it is.
float TweenHandle::Elapsed(bool includeLoops) const {
  auto* r = record();
  if (!r) return 0;
  if (includeLoops || r->duration <= 0) return r->position;
  float inLoop = r->position - static_cast<float>(r->completedLoops) * r->duration;
  return std::clamp(inLoop, 0.f, r->duration);
}
int TweenHandle::CompletedLoops() const {
  auto* r = record();
  return r ? r->completedLoops : 0;
}
float TweenHandle::Delay() const {
  auto* r = record();
  return r ? r->delay : 0;
}

// A tween inside a sequence ignores play, pause and toggle, so its playing flag cannot be changed
// apart from the sequence.
void TweenHandle::Play() const {
  if (auto* r = record(); r && !r->nested) r->playing = true;
}
void TweenHandle::Pause() const {
  if (auto* r = record(); r && !r->nested) r->playing = false;
}
void TweenHandle::TogglePause() const {
  if (auto* r = record(); r && !r->nested) r->playing = !r->playing;
}
void TweenHandle::Restart(bool includeDelay) const {
  if (auto* r = record()) Mgr()->Restart(*r, includeDelay, true);
}
void TweenHandle::Rewind() const {
  if (auto* r = record()) Mgr()->Restart(*r, true, false);
}
void TweenHandle::Complete() const {
  if (auto* r = record()) Mgr()->Complete(*r);
}
void TweenHandle::Kill(bool complete) const {
  if (auto* r = record()) Mgr()->Kill(*r, complete);
}

// ---- Settings -------------------------------------------------------------------------------

void detail::SettingsOps::Ease(TweenRecord& r, platform::Ease e, float a, float p) {
  r.ease = e;
  r.overshoot = a;
  r.period = p;
  // Clears a curve set earlier, whereas Curve leaves the ease fields as they are.
  r.curve.reset();
}
void detail::SettingsOps::Curve(TweenRecord& r, const AnimationCurve& c) {
  // Copies the curve, so later changes to the caller's own do not reach the tween.
  r.curve = std::make_shared<const AnimationCurve>(c);
}
void detail::SettingsOps::Loops(TweenRecord& r, int loops, LoopType type) {
  if (r.nested) return;  // its length in the sequence is fixed
  // Any negative count is stored as -1, and 0 becomes a single run.
  r.loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
  r.loopType = type;
}
void detail::SettingsOps::Delay(TweenRecord& r, float d) {
  r.delay = d > 0 ? d : 0;
  // Once the tween has started, just the stored delay changes, not the time left to wait.
  if (!r.started) r.delayLeft = r.delay;
}
void detail::SettingsOps::Unscaled(TweenRecord& r, bool on) {
  r.unscaled = on;
}
void detail::SettingsOps::AutoKill(TweenRecord& r, bool on) {
  r.autoKill = on;
}
void detail::SettingsOps::Relative(TweenRecord& r, bool on) {
  r.relative = on;
}
void detail::SettingsOps::Target(TweenRecord& r, const Object* target) {
  r.target = Ref<Object>(const_cast<Object*>(target));
  r.targetKey = target;
}
void detail::SettingsOps::OnStart(TweenRecord& r, TweenCallback cb) {
  r.onStart = std::move(cb);
}
void detail::SettingsOps::OnUpdate(TweenRecord& r, TweenCallback cb) {
  r.onUpdate = std::move(cb);
}
void detail::SettingsOps::OnComplete(TweenRecord& r, TweenCallback cb) {
  r.onComplete = std::move(cb);
}

// ---- Tween ----------------------------------------------------------------------------------

Tween& Tween::From(bool relative) {
  auto* r = record();
  // Needs an unstarted tweener whose values are not settled yet; otherwise the call changes
  // nothing.
  if (!r || r->started || r->valuesReady || r->kind != detail::TweenKind::Tweener) return *this;
  // The current value must be read before the swap, as it becomes the new end.
  Mgr()->ReadStart(*r);
  detail::TweenValue current = r->start;
  for (int d = 0; d < r->dims; ++d) {
    // With current value 10 and end 2, the tween runs from 2 to 10, a change of 8. Relative, it
    // runs from 12 to 10, a change of -2.
    float from = relative ? current.v[d] + r->end.v[d] : r->end.v[d];
    r->start.v[d] = from;
    r->end.v[d] = current.v[d];
    r->change.v[d] = current.v[d] - from;
  }
  // Makes a second From return early instead of swapping the values back.
  r->valuesReady = true;
  // Applied at once, so the target shows the start value before the tween's first step.
  if (r->set) r->set(r->start);
  return *this;
}

// ---- Sequence -------------------------------------------------------------------------------

namespace {
TweenRecord* Sibling(const TweenHandle& t) {
  TweenManager* m = Mgr();
  return m ? m->Find(t.id()) : nullptr;
}
}  // namespace

Sequence& Sequence::Append(const TweenHandle& t) {
  auto* s = record();
  auto* c = Sibling(t);
  if (s && c) {
    // The end is read before nesting, which may lengthen the sequence. lastInsert moves just when
    // Nest accepts the tween, so a following Join lines up with one that is really there.
    float at = s->duration;
    if (Mgr()->Nest(*s, *c, at)) s->lastInsert = at;
  }
  return *this;
}

Sequence& Sequence::Join(const TweenHandle& t) {
  auto* s = record();
  auto* c = Sibling(t);
  // Starts with the tween placed last: after an Append at 2 seconds, each Join also starts at 2.
  if (s && c) Mgr()->Nest(*s, *c, s->lastInsert);
  return *this;
}

Sequence& Sequence::Insert(float at, const TweenHandle& t) {
  auto* s = record();
  auto* c = Sibling(t);
  if (s && c && Mgr()->Nest(*s, *c, at < 0 ? 0 : at)) s->lastInsert = at < 0 ? 0 : at;
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  // lastInsert stays put, so a Join after the gap still lines up with the earlier tween.
  if (auto* s = record(); s && !s->started && seconds > 0) s->duration += seconds;
  return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
  auto* s = record();
  if (!s || s->started || seconds <= 0) return *this;
  // Entries, length and lastInsert must move together: a 1-second interval turns starts of 0 and 2
  // into 1 and 3.
  for (auto& e : s->entries) e.start += seconds;
  s->duration += seconds;
  s->lastInsert += seconds;
  return *this;
}

Sequence& Sequence::AppendCallback(TweenCallback cb) {
  if (auto* s = record()) InsertCallback(s->duration, std::move(cb));
  return *this;
}

Sequence& Sequence::PrependCallback(TweenCallback cb) {
  // Placed at time 0 without shifting the other entries.
  return InsertCallback(0, std::move(cb));
}

Sequence& Sequence::InsertCallback(float at, TweenCallback cb) {
  auto* s = record();
  if (!s || s->started) return *this;
  at = at < 0 ? 0 : at;
  // A callback is an entry with no tween and zero length. It is added at the back whatever its
  // time, so the sorted mark is cleared.
  s->entries.push_back({{}, at, 0, std::move(cb)});
  s->sorted = false;
  // A callback past the end lengthens the sequence: one at 5 seconds makes a 3-second sequence
  // last 5.
  if (at > s->duration) s->duration = at;
  return *this;
}

}  // namespace platform
