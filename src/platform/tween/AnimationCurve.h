// A keyframed curve (time → value) evaluated with cubic Hermite interpolation between keys,
// used as a custom ease: a tween reads the curve across its key range as its progress.
#pragma once

#include <vector>

namespace platform {

struct Keyframe {
  float time = 0;
  float value = 0;
  // Slopes (value per second) arriving at and leaving the key. An infinite slope holds the
  // previous value up to the next key (a step).
  float inTangent = 0;
  float outTangent = 0;
};

class AnimationCurve {
 public:
  AnimationCurve() = default;
  // Keys in any order; they are kept sorted by time.
  explicit AnimationCurve(std::vector<Keyframe> keys);

  // A straight line between two keys.
  static AnimationCurve Linear(float t0, float v0, float t1, float v1);
  // Flat at both ends, S-shaped in between.
  static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);

  void AddKey(const Keyframe& key);
  const std::vector<Keyframe>& keys() const { return keys_; }
  bool empty() const { return keys_.empty(); }
  float startTime() const { return keys_.empty() ? 0 : keys_.front().time; }
  float endTime() const { return keys_.empty() ? 0 : keys_.back().time; }

  // Value at `time`; before the first key and after the last the end values hold. An empty
  // curve is 0 everywhere.
  float Evaluate(float time) const;

 private:
  std::vector<Keyframe> keys_;
};

}  // namespace platform
