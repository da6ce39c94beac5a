/*
 * Runs the capture game as a contest between taps and a draining bar. Capture raises the fill
 * through RefreshValue, which restarts the drain; Update lowers the fill frame by frame, and Watch
 * shows the percentage and tests for a catch. Show starts the watcher, and Hide stops it and
 * empties the bar.
 */
#include "farm/visitors/CrabView.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/UILayer.h"
#include "ui/UIManager.h"
#include "ui/UiUtil.h"

namespace game {

// ---- the bar --------------------------------------------------------------------------------

void CaptureSlider::Awake() {
  slider = gameObject()->FindChildComponent<platform::Image>("progress");
  valueTex = gameObject()->FindChildComponent<platform::Text>("value");
}

float CaptureSlider::value() const {
  return slider ? slider->fillAmount() : 0;
}

void CaptureSlider::RefreshValue(float v) {
  if (!slider) return;
  slider->SetFillAmount(std::clamp(v, 0.f, 1.f));
  // The drain starts again from the new fill, over fill × 8 s.
  drainFrom_ = slider->fillAmount();
  drainSeconds_ = drainFrom_ * kDrainSecondsPerFill;
  drainElapsed_ = 0;
  // A fill of 0 gives a duration of 0, so the drain stays off and Update never divides by zero. A
  // fill of 0.4 drains in 3.2 s.
  draining_ = drainSeconds_ > 0;
}

void CaptureSlider::Update() {
  if (!draining_ || !slider) return;
  drainElapsed_ += platform::Time::deltaTime();
  const float t = std::min(1.f, drainElapsed_ / drainSeconds_);
  // The fall is fast at first and slow at the end: from 0.4, half the time (1.6 s) gives eased
  // 0.75 and leaves 0.1.
  const float eased = 1 - (1 - t) * (1 - t);  // out-quad, the tweens' default
  slider->SetFillAmount(drainFrom_ * (1 - eased));
  if (t >= 1) draining_ = false;
}

void CaptureSlider::StartCo() {
  show = true;
  if (valueCO) StopCoroutine(valueCO);
  valueCO = StartCoroutine(Watch());
}

void CaptureSlider::StopCo() {
  show = false;
  if (valueCO) StopCoroutine(valueCO);
  valueCO = {};
  draining_ = false;
  if (slider) slider->SetFillAmount(0);
  if (valueTex) valueTex->SetText("");
}

platform::Routine CaptureSlider::Watch() {
  for (;;) {
    // Waits until the frame's updates are done, so the text and the catch test see the fill after
    // this frame's drain.
    co_await platform::EndOfFrame{};
    const float fill = value();
    if (fill <= 0) {
      if (slider) slider->SetFillAmount(0);
      if (valueTex) valueTex->SetText("");
    } else if (fill >= kCatchAt) {
      // Empties the bar before the offer opens, so one catch opens it once.
      StopCo();
      UIManager::Inst()->ShowMidView(UIPath::CRABADDREWARDVIEW);
      co_return;
    } else if (valueTex) {
      valueTex->SetText(std::to_string(static_cast<int>(std::lround(fill * 100))) + "%");
    }
  }
}

// ---- the view -------------------------------------------------------------------------------

void CrabView::InitChild() {
  if (UiUtilData* capture = Util()->Get("bg/captureBtn"))
    capture->AddButtonClick(platform::Delegate<void()>::Bind<&CrabView::Capture>(this));
  if (UiUtilData* close = Util()->Get("bg/close"))
    close->AddButtonClick(platform::Delegate<void()>::Bind<&CrabView::Close>(this));
  if (platform::GameObject* bar = gameObject()->FindChild("bg/parent/Slider")) {
    captureSlider = platform::Ref<CaptureSlider>(bar->GetOrAddComponent<CaptureSlider>());
  }
}

void CrabView::Show() {
  ViewBase::Show();
  // Clears a lock left from an earlier showing, which would swallow the first tap.
  isClick = false;
  if (captureSlider) captureSlider->StartCo();
}

void CrabView::Hide() {
  if (captureSlider) captureSlider->StopCo();
  ViewBase::Hide();
}

void CrabView::Close() {
  UIManager::Inst()->HideView(UIPath::CRABVIEW);
}

void CrabView::Capture() {
  if (isClick || !captureSlider) return;
  // Builds on what the drain has left. Tapping exactly every 0.2 s gives about 0.15, 0.25, 0.36,
  // 0.46, 0.56, 0.66, so the catch takes six taps, not four.
  captureSlider->RefreshValue(captureSlider->value() + addNum);
  isClick = true;
  StartCoroutine(Unlock());
}

platform::Routine CrabView::Unlock() {
  co_await platform::WaitForSeconds{kTapLockSeconds};
  isClick = false;
}

}  // namespace game
