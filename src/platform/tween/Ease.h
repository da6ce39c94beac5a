// Easing: how a tween's progress (0..1 of its duration) maps to the share of its change that
// is applied. The standard family of curves, each in closed form.
#pragma once

#include <string_view>

namespace platform {

enum class Ease {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InElastic,
  OutElastic,
  InOutElastic,
  InBack,
  OutBack,
  InOutBack,
  InBounce,
  OutBounce,
  InOutBounce,
};

// The eased share at progress `t` (clamped to 0..1). `overshootOrAmplitude` is the overshoot
// of the Back eases (1.70158 by default) or the amplitude of the Elastic ones (1 by default);
// `period` is the Elastic period (0.3, or 0.45 for InOutElastic). Values <= 0 pick the
// default, so a plain `EaseValue(ease, t)` is the textbook curve.
float EaseValue(Ease ease, float t, float overshootOrAmplitude = 0, float period = 0);

// Names as written in data files ("OutBack"); false for an unknown name.
bool EaseFromName(std::string_view name, Ease& out);
const char* EaseName(Ease ease);

}  // namespace platform
