/*
 * Builds tweens as records owned by the tween manager. Each factory wraps a property in a reader
 * that copies it into as many as four floats and a writer that puts them back, then hands both to
 * Floats, which fills a new record and returns a small handle to it. The rotation, punch and jump
 * factories find that record again through the handle to add their own settings. The kill and
 * query controls at the end go to the current manager and answer zero or false when there is none.
 */
#include "platform/tween/Tweens.h"

#include "platform/tween/TweenCore.h"

namespace platform {

using detail::TweenMotion;
using detail::TweenRecord;
using detail::TweenValue;

// Shared end of the factories for single tweens. The reader is stored but not called, so the start
// value is whatever the property holds when the tween first reads it, not its value now.
Tween Tweens::Floats(const Object* subject, int dims, Reader get, Writer set, Values to,
                     float duration) {
  TweenRecord& r = detail::EnsureManager().Create(detail::TweenKind::Tweener);
  // Without a subject the binding fields stay as Create left them. The To overloads come this way,
  // so nothing here ties their tween to an object's life.
  if (subject) {
    // Ref takes a non-const pointer, hence the cast; the object itself is not changed here.
    r.subject = Ref<Object>(const_cast<Object*>(subject));
    r.hasSubject = true;
    r.target = r.subject;
    r.targetKey = subject;
  }
  r.dims = dims;
  // A negative duration becomes 0, and so does NaN, since NaN > 0 is false.
  r.duration = duration > 0 ? duration : 0;
  r.ease = defaultEase;
  r.autoKill = defaultAutoKill;
  // All four channels are copied whatever dims is, as Values fills the missing ones with 0: {5}
  // gives 5, 0, 0, 0.
  for (int i = 0; i < 4; ++i) r.end.v[i] = to.v[i];
  // Adapts the float-array reader to the record's value type. The reader fills only the channels
  // its property has, so dims must match what it writes.
  r.get = [get = std::move(get)] {
    TweenValue v;
    get(v.v);
    return v;
  };
  r.set = [set = std::move(set)](const TweenValue& v) { set(v.v); };
  // The handle carries slot and serial instead of the record's address, and RecordOf turns it back
  // into a record.
  return Tween(detail::TweenId{r.slot, r.serial});
}

namespace {
// Null when there is no manager or it no longer finds the id, so callers test the result before
// they touch the record.
TweenRecord* RecordOf(const Tween& t) {
  auto* m = detail::CurrentManager();
  return m ? m->Find(t.id()) : nullptr;
}
}  // namespace

// ---- Transforms -----------------------------------------------------------------------------

#define IDLEFARM_TWEEN_AXIS(Name, Getter, Setter, Axis)        \
  Tween Tweens::Name(Transform* t, float to, float duration) { \
    return Floats(                                             \
        t, 1, [t](float* v) { v[0] = t->Getter().Axis; },      \
        [t](const float* v) {                                  \
          Vector3 p = t->Getter();                             \
          p.Axis = v[0];                                       \
          t->Setter(p);                                        \
        },                                                     \
        {to}, duration);                                       \
  }

// The single-axis writer reads the whole vector again on each write and replaces one component.
// Writing x = 5 over (1, 2, 3) sets (5, 2, 3), so y and z keep what other tweens or code gave them
// meanwhile. The accessors hold the plain pointer and use it unchecked, so the transform must not
// be null.
IDLEFARM_TWEEN_AXIS(DOMoveX, position, SetPosition, x)
IDLEFARM_TWEEN_AXIS(DOMoveY, position, SetPosition, y)
IDLEFARM_TWEEN_AXIS(DOMoveZ, position, SetPosition, z)
IDLEFARM_TWEEN_AXIS(DOLocalMoveX, localPosition, SetLocalPosition, x)
IDLEFARM_TWEEN_AXIS(DOLocalMoveY, localPosition, SetLocalPosition, y)
IDLEFARM_TWEEN_AXIS(DOLocalMoveZ, localPosition, SetLocalPosition, z)
#undef IDLEFARM_TWEEN_AXIS

#define IDLEFARM_TWEEN_VECTOR(Getter, Setter) \
  [t](float* v) {                             \
    Vector3 p = t->Getter();                  \
    v[0] = p.x;                               \
    v[1] = p.y;                               \
    v[2] = p.z;                               \
  },                                          \
      [t](const float* v) {                   \
        t->Setter({v[0], v[1], v[2]});        \
      }

Tween Tweens::DOMove(Transform* t, Vector3 to, float duration) {
  // The macro expands to two arguments, the reader and the writer, and captures a variable that
  // has to be called t. This writer replaces all three components, unlike the single-axis tweens.
  return Floats(t, 3, IDLEFARM_TWEEN_VECTOR(position, SetPosition), {to.x, to.y, to.z}, duration);
}
Tween Tweens::DOLocalMove(Transform* t, Vector3 to, float duration) {
  return Floats(t, 3, IDLEFARM_TWEEN_VECTOR(localPosition, SetLocalPosition), {to.x, to.y, to.z},
                duration);
}
Tween Tweens::DOScale(Transform* t, Vector3 to, float duration) {
  return Floats(t, 3, IDLEFARM_TWEEN_VECTOR(localScale, SetLocalScale), {to.x, to.y, to.z},
                duration);
}
Tween Tweens::DOScale(Transform* t, float to, float duration) {
  // The same target goes to every axis, so a scale of (1, 2, 1) tweened to 1.5 ends uniform at
  // (1.5, 1.5, 1.5).
  return DOScale(t, Vector3{to, to, to}, duration);
}
Tween Tweens::DORotate(Transform* t, Vector3 to, float duration, RotateMode mode) {
  Tween tw = Floats(t, 3, IDLEFARM_TWEEN_VECTOR(eulerAngles, SetEulerAngles), {to.x, to.y, to.z},
                    duration);
  // Floats has no parameter for this, so the flag is set on the finished record, before the
  // tween's first step. From 350 to 10 degrees, Fast stands for a turn of +20 and FastBeyond360
  // for one of -340.
  if (auto* r = RecordOf(tw)) r->shortestAngles = mode == RotateMode::Fast;
  return tw;
}
Tween Tweens::DOLocalRotate(Transform* t, Vector3 to, float duration, RotateMode mode) {
  Tween tw = Floats(t, 3, IDLEFARM_TWEEN_VECTOR(localEulerAngles, SetLocalEulerAngles),
                    {to.x, to.y, to.z}, duration);
  if (auto* r = RecordOf(tw)) r->shortestAngles = mode == RotateMode::Fast;
  return tw;
}

namespace {
// Turns a plain tween into a punch. The end value Floats stored is then the size and direction of
// the swing, not a place to arrive at.
Tween Punch(Tween tw, int vibrato, float elasticity) {
  if (auto* r = RecordOf(tw)) {
    r->motion = TweenMotion::Punch;
    r->vibrato = vibrato;
    // Clamped to 0..1: 1.5 becomes 1 and -0.2 becomes 0. The vibrato above is stored as given.
    r->elasticity = elasticity < 0 ? 0 : (elasticity > 1 ? 1 : elasticity);
    r->ease = Ease::Linear;  // the swing itself carries the shape
  }
  return tw;
}
// Turns a plain move into a jump. The end value stays the real destination and the default ease is
// kept, unlike in Punch.
Tween Jump(Tween tw, float power, int jumps) {
  if (auto* r = RecordOf(tw)) {
    r->motion = TweenMotion::Jump;
    r->jumpPower = power;
    // At least one hop: 0 or -3 jumps count as 1.
    r->jumpCount = jumps < 1 ? 1 : jumps;
  }
  return tw;
}
}  // namespace

Tween Tweens::DOPunchPosition(Transform* t, Vector3 punch, float duration, int vibrato,
                              float elasticity) {
  // The punch vector goes in where other factories pass a destination; Punch then marks the record
  // so that it is taken as an offset.
  return Punch(Floats(t, 3, IDLEFARM_TWEEN_VECTOR(localPosition, SetLocalPosition),
                      {punch.x, punch.y, punch.z}, duration),
               vibrato, elasticity);
}
Tween Tweens::DOPunchScale(Transform* t, Vector3 punch, float duration, int vibrato,
                           float elasticity) {
  return Punch(Floats(t, 3, IDLEFARM_TWEEN_VECTOR(localScale, SetLocalScale),
                      {punch.x, punch.y, punch.z}, duration),
               vibrato, elasticity);
}
Tween Tweens::DOPunchRotation(Transform* t, Vector3 punch, float duration, int vibrato,
                              float elasticity) {
  return Punch(Floats(t, 3, IDLEFARM_TWEEN_VECTOR(localEulerAngles, SetLocalEulerAngles),
                      {punch.x, punch.y, punch.z}, duration),
               vibrato, elasticity);
}
Tween Tweens::DOJump(Transform* t, Vector3 to, float power, int jumps, float duration) {
  // The world position is animated here, while DOLocalJump does the same in the parent's space.
  return Jump(
      Floats(t, 3, IDLEFARM_TWEEN_VECTOR(position, SetPosition), {to.x, to.y, to.z}, duration),
      power, jumps);
}
Tween Tweens::DOLocalJump(Transform* t, Vector3 to, float power, int jumps, float duration) {
  return Jump(Floats(t, 3, IDLEFARM_TWEEN_VECTOR(localPosition, SetLocalPosition),
                     {to.x, to.y, to.z}, duration),
              power, jumps);
}
#undef IDLEFARM_TWEEN_VECTOR

// ---- Colours and values ---------------------------------------------------------------------

Tween Tweens::DOColor(const Object* target, std::function<Color()> getter,
                      std::function<void(Color)> setter, Color to, float duration) {
  // The target only binds the tween and may be null, as it is for the colour version of To;
  // reading and writing go through the accessors alone.
  return Floats(
      target, 4,
      [getter](float* v) {
        Color c = getter();
        v[0] = c.r;
        v[1] = c.g;
        v[2] = c.b;
        v[3] = c.a;
      },
      [setter](const float* v) {
        setter({v[0], v[1], v[2], v[3]});
      },
      {to.r, to.g, to.b, to.a}, duration);
}

Tween Tweens::DOFade(const Object* target, std::function<Color()> getter,
                     std::function<void(Color)> setter, float to, float duration) {
  return Floats(
      target, 1, [getter](float* v) { v[0] = getter().a; },
      [getter, setter](const float* v) {
        // The colour is read afresh on each write and only alpha is replaced, so red, green and
        // blue may change during the fade without being overwritten.
        Color c = getter();
        c.a = v[0];
        setter(c);
      },
      {to}, duration);
}

Tween Tweens::To(std::function<float()> getter, std::function<void(float)> setter, float to,
                 float duration) {
  // The tween has no subject, so whatever the accessors capture must outlive it unless the caller
  // binds it or kills it in time.
  return Floats(
      nullptr, 1, [getter](float* v) { v[0] = getter(); },
      [setter](const float* v) { setter(v[0]); }, {to}, duration);
}

Tween Tweens::To(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 to,
                 float duration) {
  return Floats(
      nullptr, 2,
      [getter](float* v) {
        Vector2 p = getter();
        v[0] = p.x;
        v[1] = p.y;
      },
      [setter](const float* v) {
        setter({v[0], v[1]});
      },
      {to.x, to.y}, duration);
}

Tween Tweens::To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 to,
                 float duration) {
  return Floats(
      nullptr, 3,
      [getter](float* v) {
        Vector3 p = getter();
        v[0] = p.x;
        v[1] = p.y;
        v[2] = p.z;
      },
      [setter](const float* v) {
        setter({v[0], v[1], v[2]});
      },
      {to.x, to.y, to.z}, duration);
}

Tween Tweens::To(std::function<Color()> getter, std::function<void(Color)> setter, Color to,
                 float duration) {
  return DOColor(nullptr, std::move(getter), std::move(setter), to, duration);
}

// ---- Sequences and controls -----------------------------------------------------------------

platform::Sequence Tweens::Sequence() {
  TweenRecord& r = detail::EnsureManager().Create(detail::TweenKind::Sequence);
  // Only the auto-kill default applies to a sequence; defaultEase is left out on purpose of the
  // rule that sequences start Linear.
  r.autoKill = defaultAutoKill;
  // Inside this class the bare name Sequence means this function, so the type needs its namespace.
  return platform::Sequence(detail::TweenId{r.slot, r.serial});
}

int Tweens::Kill(const Object* target, bool complete) {
  // Asks for the current manager instead of ensuring one: without a manager there are no tweens to
  // kill, and the count is 0.
  auto* m = detail::CurrentManager();
  return m ? m->KillTarget(target, complete) : 0;
}

int Tweens::KillAll(bool complete) {
  auto* m = detail::CurrentManager();
  return m ? m->KillAll(complete) : 0;
}

bool Tweens::IsTweening(const Object* target) {
  auto* m = detail::CurrentManager();
  return m && m->IsTweening(target);
}

int Tweens::PlayingCount() {
  auto* m = detail::CurrentManager();
  return m ? m->PlayingCount() : 0;
}

}  // namespace platform
