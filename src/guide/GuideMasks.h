// The guide overlay's two masks, each a full-screen image that darkens everything except a
// hole around the guide button and swallows taps outside it:
//   CircleGuidanceController  on "CircleGuide": the hole starts wide (reckoned from the
//                             screen's corners) and shrinks onto its target in 0.8 s; then
//                             the tip shows and the guide button takes taps (`onShrunk`).
//   HollowOutMask             on "BoxGuide": the hole sits on its target at once.
// The renderer cuts a rectangular hole (`UiHole`); the circle's hole is the square around the
// circle of radius "_Slider" about "_Center".
#pragma once

#include <functional>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"

namespace platform {
class Image;
class RectTransform;
namespace render {
class UiHole;
}
}  // namespace platform

namespace game {

class CircleGuidanceController : public platform::Component {
 public:
  static constexpr float kShrinkSeconds = 0.8f;

  CircleGuidanceController() = default;
  CircleGuidanceController(const CircleGuidanceController& o) : platform::Component(o) {}

  // Frames `target`: the mask turns opaque and its hole shrinks from its starting radius to
  // the circle through the target's corners.
  void SetTarget(platform::RectTransform* target);
  // Fades the mask's picture out at once (it still swallows taps).
  void SetTransparent();
  platform::Image* image() const { return _image.get(); }
  bool shrinking() const { return _shrinking; }

  platform::Ref<platform::RectTransform> target;
  platform::Vector2 _center;  // "_Center", in the mask's own coordinates
  float _radius = 0;          // the hole's final radius
  float _currentRadius = 0;   // starts at 0 and keeps its last value
  float _slider = 0;          // "_Slider": the hole's radius now
  float _shrinkVelocity = kShrinkSeconds;
  std::function<void()> onShrunk;  // when the hole has reached its target

  static void Register();  // "CircleGuidanceController"

 protected:
  void Awake() override;
  void Update() override;

 private:
  void Find();
  void ApplyHole();

  platform::Ref<platform::Image> _image;
  platform::Ref<platform::render::UiHole> _hole;
  float _opaqueAlpha = 0.7f;
  float _from = 0, _elapsed = 0;
  bool _shrinking = false;
};

class HollowOutMask : public platform::Component {
 public:
  HollowOutMask() { SetReceivesFrameHooks(false); }
  HollowOutMask(const HollowOutMask& o) : platform::Component(o) { SetReceivesFrameHooks(false); }

  // Moves the hole onto `target`.
  void SetTarget(platform::RectTransform* target);

  static void Register();  // "HollowOutMask"
};

}  // namespace game
