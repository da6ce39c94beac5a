// The crab's capture game ("UI/MIDDLE_UI/CrabView"): each tap on "bg/captureBtn" fills the bar
// by 0.15 (one tap per 0.2 s at most); the bar drains to 0 over fill × 8 s; at 60 % the catch
// offer opens ("UI/MIDDLE_UI/CrabAddRewardView"). "bg/close" hides the view.
#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "ui/ControllerBase.h"
#include "ui/ViewBase.h"

namespace platform {
class Image;
class Text;
}  // namespace platform

namespace game {

// The capture bar ("bg/parent/Slider": child "progress" is the fill, child "value" the text).
class CaptureSlider final : public platform::Component {
 public:
  static constexpr float kDrainSecondsPerFill = 8;
  static constexpr float kCatchAt = 0.6f;

  CaptureSlider() = default;
  CaptureSlider(const CaptureSlider& o) : platform::Component(o) {}

  void StartCo();
  void StopCo();
  // The fill (kept in [0, 1]); the drain restarts from it.
  void RefreshValue(float value);
  float value() const;

  platform::Ref<platform::Image> slider;
  platform::Ref<platform::Text> valueTex;
  bool show = false;
  platform::RoutineHandle valueCO;

 protected:
  void Awake() override;
  void Update() override;

 private:
  platform::Routine Watch();
  float drainFrom_ = 0, drainSeconds_ = 0, drainElapsed_ = 0;
  bool draining_ = false;
};

class CrabView final : public ViewBase {
 public:
  static constexpr float kAddNum = 0.15f;
  static constexpr float kTapLockSeconds = 0.2f;

  CrabView() = default;
  CrabView(const CrabView& o) : ViewBase(o) {}

  void Show() override;
  void Hide() override;
  // A tap on the capture button.
  void Capture();
  void Close();

  platform::Ref<CaptureSlider> captureSlider;
  float addNum = kAddNum;
  bool isClick = false;

 protected:
  void InitChild() override;

 private:
  platform::Routine Unlock();
};

class CrabViewController final : public ControllerBase {
 public:
  CrabViewController() = default;
  CrabViewController(const CrabViewController& o) : ControllerBase(o) {}

 protected:
  void InitChild() override {}
};

}  // namespace game
