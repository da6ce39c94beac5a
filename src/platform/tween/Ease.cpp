/*
 * Computes each easing curve directly from the progress, with no state between calls. EaseValue
 * clamps the progress and picks the formula, handing the elastic and bounce families to helpers.
 * The name table ties the enum to its text form by position, in both directions.
 */
#include "platform/tween/Ease.h"

#include <cmath>
#include <iterator>

namespace platform {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kDefaultOvershoot = 1.70158f;

// Four parabolas of the same steepness, each shifted so that they meet at 1. The first reaches
// 7.5625 / 2.75² = 1 at t = 1 / 2.75; the later ones dip to 0.75, 0.9375 and 0.984375, and the
// last ends at 0.015625 + 0.984375 = 1.
float OutBounce(float t) {
  constexpr float n = 7.5625f, d = 2.75f;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

float Elastic(Ease ease, float t, float amplitude, float period) {
  // The ends are returned exactly, since the decaying wave would leave a small remainder there.
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  bool inOut = ease == Ease::InOutElastic;
  float p = period > 0 ? period : (inOut ? 0.45f : 0.3f);
  // Amplitudes below 1 are raised to 1, because asin(1 / a) has no value otherwise.
  float a = amplitude > 1 ? amplitude : 1;
  // Phase shift so the wave passes through the end points.
  float s = p / (2 * kPi) * std::asin(1 / a);
  auto wave = [&](float x) { return std::sin((x - s) * 2 * kPi / p); };
  switch (ease) {
    case Ease::InElastic:
      return -(a * std::pow(2.f, 10 * (t - 1)) * wave(t - 1));
    case Ease::OutElastic:
      return a * std::pow(2.f, -10 * t) * wave(t) + 1;
    // u runs from -1 to 1 and the halves meet at u = 0: the wave is -1 / a there, so both formulas
    // give 0.5.
    default: {
      float u = t * 2 - 1;
      if (u < 0) return -0.5f * (a * std::pow(2.f, 10 * u) * wave(u));
      return a * std::pow(2.f, -10 * u) * wave(u) * 0.5f + 1;
    }
  }
}

// Must follow the order of the enum, since a name's index is cast to an Ease and back.
constexpr const char* kNames[] = {
    "Linear",    "InSine",     "OutSine",    "InOutSine",    "InQuad",    "OutQuad",    "InOutQuad",
    "InCubic",   "OutCubic",   "InOutCubic", "InQuart",      "OutQuart",  "InOutQuart", "InQuint",
    "OutQuint",  "InOutQuint", "InExpo",     "OutExpo",      "InOutExpo", "InCirc",     "OutCirc",
    "InOutCirc", "InElastic",  "OutElastic", "InOutElastic", "InBack",    "OutBack",    "InOutBack",
    "InBounce",  "OutBounce",  "InOutBounce"};
// Catches a missing or extra name, but not two swapped ones.
static_assert(std::size(kNames) == static_cast<size_t>(Ease::InOutBounce) + 1);

}  // namespace

float EaseValue(Ease ease, float t, float overshootOrAmplitude, float period) {
  // Clamping first keeps the square roots of the Circ eases within their domain.
  t = t < 0 ? 0 : (t > 1 ? 1 : t);
  // Used by the Back eases. Elastic gets the raw argument, as its own default is chosen in the
  // helper.
  const float s = overshootOrAmplitude > 0 ? overshootOrAmplitude : kDefaultOvershoot;
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InSine:
      return 1 - std::cos(t * kPi / 2);
    case Ease::OutSine:
      return std::sin(t * kPi / 2);
    case Ease::InOutSine:
      return -0.5f * (std::cos(kPi * t) - 1);
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      return -t * (t - 2);
    case Ease::InOutQuad:
      // Past the middle the curve is the first half turned around: t = 0.75 gives 1 - 0.5² / 2 =
      // 0.875.
      return t < 0.5f ? 2 * t * t : 1 - (-2 * t + 2) * (-2 * t + 2) / 2;
    case Ease::InCubic:
      return t * t * t;
    case Ease::OutCubic: {
      float u = t - 1;
      return u * u * u + 1;
    }
    case Ease::InOutCubic: {
      if (t < 0.5f) return 4 * t * t * t;
      float u = -2 * t + 2;
      return 1 - u * u * u / 2;
    }
    case Ease::InQuart:
      return t * t * t * t;
    case Ease::OutQuart: {
      float u = t - 1;
      return 1 - u * u * u * u;
    }
    case Ease::InOutQuart: {
      if (t < 0.5f) return 8 * t * t * t * t;
      float u = -2 * t + 2;
      return 1 - u * u * u * u / 2;
    }
    case Ease::InQuint:
      return t * t * t * t * t;
    case Ease::OutQuint: {
      float u = t - 1;
      return 1 + u * u * u * u * u;
    }
    case Ease::InOutQuint: {
      if (t < 0.5f) return 16 * t * t * t * t * t;
      float u = -2 * t + 2;
      return 1 - u * u * u * u * u / 2;
    }
    case Ease::InExpo:
      // Pinned at 0, where the power alone would give 2^-10, about 0.001; OutExpo pins its other
      // end likewise.
      return t <= 0 ? 0 : std::pow(2.f, 10 * (t - 1));
    case Ease::OutExpo:
      return t >= 1 ? 1 : 1 - std::pow(2.f, -10 * t);
    case Ease::InOutExpo:
      if (t <= 0) return 0;
      if (t >= 1) return 1;
      return t < 0.5f ? std::pow(2.f, 20 * t - 10) / 2 : (2 - std::pow(2.f, -20 * t + 10)) / 2;
    case Ease::InCirc:
      return 1 - std::sqrt(1 - t * t);
    case Ease::OutCirc: {
      float u = t - 1;
      return std::sqrt(1 - u * u);
    }
    case Ease::InOutCirc: {
      if (t < 0.5f) return (1 - std::sqrt(1 - 4 * t * t)) / 2;
      float u = -2 * t + 2;
      return (std::sqrt(1 - u * u) + 1) / 2;
    }
    case Ease::InElastic:
    case Ease::OutElastic:
    case Ease::InOutElastic:
      return Elastic(ease, t, overshootOrAmplitude, period);
    case Ease::InBack:
      // Dips below 0 before rising: with the default overshoot, t = 0.5 gives about -0.088.
      return t * t * ((s + 1) * t - s);
    case Ease::OutBack: {
      float u = t - 1;
      return u * u * ((s + 1) * u + s) + 1;
    }
    case Ease::InOutBack: {
      // The default overshoot grows to about 2.595, so t = 0.25 gives about -0.1.
      float k = s * 1.525f;
      float u = 2 * t;
      if (u < 1) return u * u * ((k + 1) * u - k) / 2;
      u -= 2;
      return (u * u * ((k + 1) * u + k) + 2) / 2;
    }
    case Ease::InBounce:
      // The In form is the Out form reversed in both time and value; InOut joins the two at half
      // size.
      return 1 - OutBounce(1 - t);
    case Ease::OutBounce:
      return OutBounce(t);
    case Ease::InOutBounce:
      return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
  }
  // Reached by a value outside the enum, which then acts as Linear.
  return t;
}

// Matches the exact spelling, case included, and leaves out untouched when nothing matches.
bool EaseFromName(std::string_view name, Ease& out) {
  for (size_t i = 0; i < std::size(kNames); ++i)
    if (name == kNames[i]) {
      out = static_cast<Ease>(i);
      return true;
    }
  return false;
}

const char* EaseName(Ease ease) {
  auto i = static_cast<size_t>(ease);
  return i < std::size(kNames) ? kNames[i] : "?";
}

}  // namespace platform
