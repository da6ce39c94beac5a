// The guide overlay (a scene singleton on the guide object, the resource "Prefabs/Guide"
// under the UI canvas): the welcome panel with its start button, the mask that darkens all
// but the guide button's target, the guide button put onto UI elements and farm objects, the
// pointing hand ("guideTips"), the camera moves, and the end of the guide.
//
//   GuideController::Inst()->Init(user.NewUserCount);  // entry point 0 … 4
#pragma once

#include <functional>

#include "core/Singleton.h"
#include "guide/GuideTypes.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

namespace platform {
class Button;
class CanvasGroup;
class GameObject;
class RectTransform;
}  // namespace platform

namespace game {

class CircleGuidanceController;
class HollowOutMask;
class GuideView;

class GuideController final : public MonoSingleton<GuideController> {
 public:
  static constexpr const char* kResource = "Prefabs/Guide";
  static constexpr platform::Vector3 movePos{37.4f, 220, 40.1f};

  GuideController() = default;
  GuideController(const GuideController& o)
      : MonoSingleton<GuideController>(o), guidMaskType(o.guidMaskType) {}

  // The guide from an entry point: 0 the first land, 1 … 4 the steps 0, 8, 10 and 12.
  void Init(int step);
  // The guide button and the hand onto a UI element, sized like it; the mask frames it.
  void SetGuideBtnPos(platform::RectTransform* rect);
  // The same for a farm object, at its projection; `initialSize` gives back the initial size.
  void SetGuideBtnPos(platform::GameObject* obj, bool initialSize);
  // The guide button's size (a width of exactly 1: the initial size); the mask again.
  void SetTarget(platform::RectTransform* rect, platform::Vector2 size);
  // Glides the camera rig to `movePos` in `seconds`, then calls back.
  void MoveCamera(float seconds, std::function<void()> callback);
  void HideMask();
  void HideGuideInAlpha();
  void ShowGuideTips();
  void HideGuideTips();
  // Ends the guide for good: the record says so and is saved, the farm takes taps again, the
  // guide object goes.
  void GuideOver(bool unused = true);

  platform::RectTransform* guideBtn() const { return guideBtn_.get(); }
  GuideView* guideView() const;
  platform::CanvasGroup* welcomePanel() const { return guideTipView_.get(); }
  platform::Button* goBtn() const { return goBtn_.get(); }
  CircleGuidanceController* guidanceController() const { return guidance_.get(); }
  bool tipsShown() const { return tipsShown_; }
  platform::Vector2 initialSize() const { return size_; }

  GuidMaskType guidMaskType = GuidMaskType::Circle;

  static void Register();  // "GuideController", "GuideView" and the two masks

 protected:
  void Update() override;

 private:
  void SetUp();
  void RefreshMask();
  void StartFrom(int step);
  platform::Routine GlideCamera(float seconds, std::function<void()> callback);
  platform::Routine FollowUp();

  platform::Ref<platform::CanvasGroup> guideTipView_;
  platform::Ref<platform::Button> goBtn_;
  platform::Ref<CircleGuidanceController> guidance_;
  platform::Ref<HollowOutMask> hollowOutMask_;
  platform::Ref<platform::RectTransform> guideBtn_;
  platform::Ref<platform::RectTransform> guideTipsRect_;
  platform::Ref<platform::CanvasGroup> guideTips_;
  platform::Ref<platform::RectTransform> guideTipsTween_;
  platform::Vector3 tweenHome_;
  platform::Vector2 size_;
  platform::Ref<GuideView> guideView_;
  bool tipsShown_ = false;
  bool setUp_ = false;
  float tipsClock_ = 0;
};

}  // namespace game
