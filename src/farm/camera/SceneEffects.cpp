/*
 * Drives three independent components. AutoRotate turns its object in Update, while Glinting and
 * FXAnimation run on coroutines begun in Start. Glinting splits its colour into HSV once per
 * start, then each frame rebuilds it with a swept brightness in place of the value and writes it
 * to the renderer's material.
 */
#include "farm/camera/SceneEffects.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Time.h"

namespace game {

using platform::Color;
using platform::Vector3;

namespace {

// Gives h, s and v in 0..1 for channels in that range, with h as a fraction of the colour circle.
// For example (1, 0, 1) has d = 1 and red as maximum, so h = (0 - 1 + 6) / 6, about 0.83, with s =
// 1 and v = 1.
void ToHsv(const Color& c, float& h, float& s, float& v) {
  const float mx = std::max({c.r, c.g, c.b}), mn = std::min({c.r, c.g, c.b});
  const float d = mx - mn;
  v = mx;
  s = mx > 0 ? d / mx : 0;
  // A grey has no hue, and dividing by its zero spread would fail below.
  if (d <= 0) {
    h = 0;
  } else if (mx == c.r) {
    // The quotient runs from -1 to 1 and fmod keeps the sign of its operand, so 6 is added first
    // to keep the hue from going negative.
    h = std::fmod((c.g - c.b) / d + 6, 6.f) / 6;
  } else if (mx == c.g) {
    h = ((c.b - c.r) / d + 2) / 6;
  } else {
    h = ((c.r - c.g) / d + 4) / 6;
  }
}

// Inverse of ToHsv: h * 6 splits into a sector i and a position f within it. With h about 0.83, s
// = 1 and v = 0.25 the result is (0.25, 0, 0.25). The fmod wraps h = 1 back to sector 0.
Color FromHsv(float h, float s, float v, float a) {
  const float hh = std::fmod(h * 6, 6.f);
  const int i = static_cast<int>(hh);
  const float f = hh - i, p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
  switch (i) {
    case 0:
      return {v, t, p, a};
    case 1:
      return {q, v, p, a};
    case 2:
      return {p, v, t, a};
    case 3:
      return {p, q, v, a};
    case 4:
      return {t, p, v, a};
    default:
      return {v, p, q, a};
  }
}

}  // namespace

// ---- AutoRotate ----

Vector3 AutoRotate::AxisOf(AxisType type) {
  switch (type) {
    case AxisType::Up:
      return Vector3::up();
    case AxisType::Down:
      return -Vector3::up();
    case AxisType::Left:
      return -Vector3::right();
    case AxisType::Right:
      return Vector3::right();
    case AxisType::Back:
      return -Vector3::forward();
    case AxisType::Forward:
      return Vector3::forward();
  }
  return Vector3::up();
}

void AutoRotate::Start() {
  // The axis is derived once, so a later change of axisType has no effect, and an axis set before
  // Start is overwritten.
  axis = AxisOf(axisType);
}

void AutoRotate::Update() {
  if (!isRotate) return;
  platform::Transform* t = transform();
  // Multiplying on the right applies the turn in the object's own frame. At -50 degrees per second
  // a frame of 0.02 s turns it by -1 degree.
  t->SetLocalRotation(t->localRotation() *
                      platform::Quaternion::AngleAxis(Speed * platform::Time::deltaTime(), axis));
}

void AutoRotate::Register() {
  platform::ComponentRegistry::Register<AutoRotate>("AutoRotate",
                                                    [](AutoRotate& a, platform::FieldReader& r) {
                                                      int type = 0;
                                                      if (r.Read("axisType", type)) {
                                                        if (type < 0 || type > 5)
                                                          r.Fail("axisType", "is not 0 to 5");
                                                        a.axisType = static_cast<AxisType>(type);
                                                      }
                                                      r.Read("Speed", a.Speed);
                                                      r.Read("isRotate", a.isRotate);
                                                    });
}

// ---- Glinting ----

void Glinting::Start() {
  _renderer = GetComponent<platform::MeshRenderer>();
  StartGlinting();
}

// Can be called again to restart the blink. Hue and saturation are taken from `color` here, so a
// new colour needs another call, whereas its alpha is read at every Apply.
void Glinting::StartGlinting() {
  if (!_renderer) _renderer = GetComponent<platform::MeshRenderer>();
  _material = _renderer ? &_renderer->material : nullptr;
  if (!_material) return;
  ToHsv(color, h_, s_, v_);
  _material->EnableKeyword(_keyword);
  // Two running sweeps would both move brightness_, so the old one is stopped first.
  if (_glinting) StopCoroutine(_glinting);
  _glinting = StartCoroutine(Glint());
}

void Glinting::StopGlinting() {
  if (_renderer) _renderer->material.DisableKeyword(_keyword);
  if (_glinting) StopCoroutine(_glinting);
  _glinting = {};
}

void Glinting::Apply() {
  if (_renderer) _renderer->material.SetColor(_colorName, FromHsv(h_, s_, brightness_, color.a));
}

// Sweeps up and down without end until its handle is stopped. With bounds 0 and 0.5, rate 1 and
// frames of 0.02 s, each step is 0.01, so one sweep takes about 50 frames, or one second.
platform::Routine Glinting::Glint() {
  brightness_ = minBrightness;
  bool rising = true;
  for (;;) {
    Apply();
    co_await platform::NextFrame{};
    const float step = (maxBrightness - minBrightness) * platform::Time::deltaTime() * rate;
    brightness_ += rising ? step : -step;
    if (brightness_ > maxBrightness)
      rising = false;
    else if (brightness_ <= minBrightness)
      rising = true;
  }
}

void Glinting::Register() {
  platform::ComponentRegistry::Register<Glinting>("Glinting",
                                                  [](Glinting& g, platform::FieldReader& r) {
                                                    r.Read("color", g.color);
                                                    r.Read("minBrightness", g.minBrightness);
                                                    r.Read("maxBrightness", g.maxBrightness);
                                                    r.Read("rate", g.rate);
                                                  });
}

// ---- FXAnimation ----

void FXAnimation::Start() {
  _particleSystem = GetComponent<platform::ParticleEffect>();
  StartCoroutine(Run());
}

void FXAnimation::Play() {
  if (_particleSystem) _particleSystem->Play();
}

// Loop is tested after each play, so clearing it during a wait still lets one more play through.
// Once the routine has ended, setting Loop does not revive it.
platform::Routine FXAnimation::Run() {
  co_await platform::WaitForSeconds{Delay};
  Play();
  while (Loop) {
    co_await platform::WaitForSeconds{LoopDelay};
    Play();
  }
}

void FXAnimation::Register() {
  platform::ComponentRegistry::Register<FXAnimation>("FXAnimation",
                                                     [](FXAnimation& f, platform::FieldReader& r) {
                                                       r.Read("Loop", f.Loop);
                                                       r.Read("Delay", f.Delay);
                                                       r.Read("LoopDelay", f.LoopDelay);
                                                     });
}

}  // namespace game
