/*
 * Drives the guide overlay. Init finds the parts and arms the start button; its click leads to
 * StartFrom, which either glides the camera to the first land or hands a step index to GuideView.
 * Each placement of the guide button passes through RefreshMask, and when the circle mask has
 * closed in, its callback shows the pointing hand. GuideOver records the end, saves, gives the
 * camera back and destroys the object, leaving the last work to a queued call.
 */
#include "guide/GuideController.h"

#include <algorithm>
#include <cmath>

#include "core/Loom.h"
#include "core/MessageManager.h"
#include "farm/FactoryManager.h"
#include "farm/LockItem.h"
#include "farm/camera/CameraTouchController.h"
#include "farm/camera/CameraUtils.h"
#include "farm/visitors/VisitorComponents.h"
#include "guide/GuideMasks.h"
#include "guide/GuideView.h"
#include "hud/GameViewController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "session/GameManager.h"
#include "session/Utils.h"
#include "state/Global.h"
#include "ui/UILayer.h"
#include "ui/UIManager.h"

namespace game {
namespace {

// Accepts null, since parts missing from the prefab leave their references empty.
void SetActive(platform::Component* c, bool on) {
  if (c) c->gameObject()->SetActive(on);
}

}  // namespace

// ---- set-up ---------------------------------------------------------------------------------

void GuideController::SetUp() {
  // Runs once, however often Init is called, so the sizes and positions recorded below are those
  // of the untouched prefab.
  if (setUp_) return;
  setUp_ = true;
  platform::GameObject* root = gameObject();
  if (platform::GameObject* panel = root->FindChild("GuideTipView"))
    guideTipView_ =
        platform::Ref<platform::CanvasGroup>(panel->GetComponent<platform::CanvasGroup>());
  goBtn_ = root->FindChildComponent<platform::Button>("GuideTipView/panel/GOBtn");
  guidance_ = root->FindChildComponent<CircleGuidanceController>("CircleGuide");
  hollowOutMask_ = root->FindChildComponent<HollowOutMask>("BoxGuide");
  guideBtn_ = root->FindChildComponent<platform::RectTransform>("GuideBtn");
  guideTipsRect_ = root->FindChildComponent<platform::RectTransform>("guideTips");
  guideTips_ = root->FindChildComponent<platform::CanvasGroup>("guideTips");
  if (guideTipsRect_)
    if (platform::GameObject* hand = guideTipsRect_->gameObject()->FindChild("Tween")) {
      guideTipsTween_ = platform::Ref<platform::RectTransform>(
          dynamic_cast<platform::RectTransform*>(hand->transform()));
      // The hand's resting place, the base of its bobbing and the point it returns to; it must be
      // read before the first Update moves it.
      if (guideTipsTween_) tweenHome_ = guideTipsTween_->localPosition();
    }
  // Taken before a placement can resize the button; later calls come back to this size.
  if (guideBtn_) size_ = guideBtn_->sizeDelta();
  SetActive(guidance_.get(), false);
  SetActive(hollowOutMask_.get(), false);
  // Only the guide button reacts while the guide runs.
  if (CameraTouchController* camera = CameraTouchController::Inst())
    camera->SetCameraMoveEnable(false);
  guideView_ = platform::Ref<GuideView>(root->GetOrAddComponent<GuideView>());
  guideView_->Setup();
  if (guidance_) {
    // The callback fires from a later frame, so the reference is tested before use.
    platform::Ref<GuideController> self(this);
    guidance_->onShrunk = [self] {
      if (!self) return;
      MessageManager::Inst()->DispatchMsg(EventMsgID::EVENT_GUIDE_FRESHTIPTEXT, {1});
      self->ShowGuideTips();
    };
  }
  // Comes after tweenHome_ is read, because hiding also moves the hand to that position.
  HideGuideTips();
}

void GuideController::Init(int step) {
  SetUp();
  if (guideTipView_) {
    guideTipView_->SetAlpha(1);
    // The welcome panel catches the taps until the start button is pressed; StartFrom lets them
    // through again.
    guideTipView_->blocksRaycasts = true;
  }
  if (!goBtn_) return;
  platform::Ref<GuideController> self(this);
  goBtn_->onClick.AddListener([self, step] {
    if (self) self->StartFrom(step);
  });
}

void GuideController::StartFrom(int step) {
  static const int kEntry[] = {0, 0, 8, 10, 12};  // the step index of entry points 1 … 4
  if (step < 0 || step > 4) return;               // the start button does nothing
  if (guideTipView_) {
    guideTipView_->SetAlpha(0);
    guideTipView_->blocksRaycasts = false;
  }
  // Keeps a second tap from starting the guide twice.
  if (goBtn_) goBtn_->SetInteractable(false);
  if (step == 0) {
    platform::Ref<GuideController> self(this);
    // The glide must finish before the button is placed: the land's position is projected through
    // the camera, and a place computed earlier would no longer match.
    MoveCamera(1.5f, [self] {
      if (!self) return;
      FactoryManager* farm = FactoryManager::Inst();
      if (farm && !farm->lockItems().empty() && farm->lockItems()[0]) {
        self->SetGuideBtnPos(farm->lockItems()[0]->gameObject(), true);
        // The call above has put the initial size back; this one enlarges it by half, so 100 by 80
        // becomes 150 by 120, and starts the mask anew on the larger frame.
        self->SetTarget(self->guideBtn(), self->size_ * 1.5f);
      }
      MessageManager::Inst()->DispatchMsg(EventMsgID::EVENT_GUIDE_FRESHTIPMSG,
                                          {self->guideView()->guideCenter()->GetTipMsg(0)});
      MessageManager::Inst()->DispatchMsg(EventMsgID::EVENT_GUIDE_FRESHTIPTEXT, {0});
    });
    return;
  }
  // Entry point 2, for example, reads index 8; step 0 has already returned above.
  guideView_->index = kEntry[step];
  guideView_->GuideFun();
}

// Before SetUp the reference is empty and the component is looked up on the object instead.
GuideView* GuideController::guideView() const {
  return guideView_ ? guideView_.get() : gameObject()->GetComponent<GuideView>();
}

// ---- the guide button -----------------------------------------------------------------------

void GuideController::SetGuideBtnPos(platform::RectTransform* rect) {
  if (!rect || !guideBtn_) return;
  platform::Vector3 world[4];
  rect->GetWorldCorners(world);
  // Corners 0 and 2 lie opposite each other, so their midpoint is the centre, wherever the
  // element's pivot is.
  const platform::Vector3 centre = (world[0] + world[2]) * 0.5f;
  guideBtn_->SetPosition(centre);
  if (guideTipsRect_) guideTipsRect_->SetPosition(centre);
  // The element's size in the guide button's own units.
  const platform::Vector3 a =
      guideBtn_->parent() ? guideBtn_->parent()->InverseTransformPoint(world[0]) : world[0];
  const platform::Vector3 b =
      guideBtn_->parent() ? guideBtn_->parent()->InverseTransformPoint(world[2]) : world[2];
  // The size is measured in the parent's space, so a different scale of the two elements is evened
  // out. Corners at (-50, -20) and (70, 40) give 120 by 60; fabs keeps the size positive for
  // mirrored elements.
  guideBtn_->SetSizeDelta({std::fabs(b.x - a.x), std::fabs(b.y - a.y)});
  RefreshMask();
}

void GuideController::SetGuideBtnPos(platform::GameObject* obj, bool initialSize) {
  if (!obj || !guideBtn_) return;
  const platform::Vector3 at = CameraUtils::CameraObjW2U(obj);
  guideBtn_->SetPosition(at);
  if (guideTipsRect_) guideTipsRect_->SetPosition(at);
  // Without initialSize the button keeps the size of its last placement.
  if (initialSize) guideBtn_->SetSizeDelta(size_);
  RefreshMask();
}

void GuideController::SetTarget(platform::RectTransform* rect, platform::Vector2 size) {
  (void)rect;  // the mask always frames the guide button
  if (!guideBtn_) return;
  guideBtn_->SetSizeDelta(size.x == 1 ? size_ : size);
  RefreshMask();
}

// With the circle, each call starts the shrink again, and its end shows the hand again. The box
// appears at its final size and has no such callback, so the hand is not shown from here.
void GuideController::RefreshMask() {
  if (guidMaskType == GuidMaskType::Box) {
    SetActive(hollowOutMask_.get(), true);
    if (hollowOutMask_) hollowOutMask_->SetTarget(guideBtn_.get());
    return;
  }
  // The mask object is switched on first, as its shrink advances in Update, which needs an active
  // object.
  SetActive(guidance_.get(), true);
  if (guidance_) guidance_->SetTarget(guideBtn_.get());
}

void GuideController::HideMask() {
  SetActive(guidance_.get(), false);
  SetActive(hollowOutMask_.get(), false);
}

// The circle stays active with alpha 0, so a shrink under way still runs out and calls back; its
// next SetTarget restores the alpha.
void GuideController::HideGuideInAlpha() {
  if (guidance_) guidance_->SetTransparent();
  SetActive(hollowOutMask_.get(), false);
}

void GuideController::ShowGuideTips() {
  if (guideTips_) guideTips_->SetAlpha(1);
  tipsShown_ = true;
  // From 0 the sine starts at 0 too, so the hand sets out from its resting place without a jump.
  tipsClock_ = 0;
}

void GuideController::HideGuideTips() {
  if (guideTips_) guideTips_->SetAlpha(0);
  tipsShown_ = false;
  if (guideTipsTween_) guideTipsTween_->SetLocalPosition(tweenHome_);
}

void GuideController::Update() {
  // The pointing hand bobs while the tips show.
  if (!tipsShown_ || !guideTipsTween_) return;
  tipsClock_ += platform::Time::deltaTime();
  // The hand moves 14 units up and down; a factor of 6 makes one full swing last about 1.05 s.
  guideTipsTween_->SetLocalPosition(tweenHome_ +
                                    platform::Vector3{0, std::sin(tipsClock_ * 6.f) * 14.f, 0});
}

// ---- the camera -----------------------------------------------------------------------------

void GuideController::MoveCamera(float seconds, std::function<void()> callback) {
  StartCoroutine(GlideCamera(seconds, std::move(callback)));
}

// The callback is taken by value because the coroutine outlives its caller's scope. Without a
// camera there is no wait and the callback runs at once, so the guide does not get stuck.
platform::Routine GuideController::GlideCamera(float seconds, std::function<void()> callback) {
  CameraTouchController* camera = CameraTouchController::Inst();
  if (camera) {
    platform::Transform* rig = camera->transform();
    const platform::Vector3 from = rig->position();
    for (float t = 0; t < seconds;) {
      co_await platform::NextFrame{};
      t += platform::Time::deltaTime();
      const float k = std::min(1.f, t / seconds);
      // Fast at first, then slowing: at half the time k is 0.5 and 0.75 of the way is done.
      const float eased = 1 - (1 - k) * (1 - k);
      rig->SetPosition(from + (movePos - from) * eased);
    }
    // Lands exactly on the target, also when seconds is 0 or less and the loop does not run at
    // all.
    rig->SetPosition(movePos);
  }
  if (callback) callback();
}

// ---- the end --------------------------------------------------------------------------------

void GuideController::GuideOver(bool) {
  CUserData& record = Global::Inst()->userData.cUserData;
  // The record doubles as the once-only mark: a second call finds 1 and returns before the saves,
  // the queued work and the Destroy.
  if (record.gMainTaskProgress == 1) return;
  record.gMainTaskProgress = 1;
  Fram::Utils::SetLoginTime();
  // The saves did nothing while the guide ran: this is a new player's first.
  Fram::Utils::SaveLocalGameData();
  Fram::Utils::SaveGameData();
  if (CameraTouchController* camera = CameraTouchController::Inst())
    camera->SetCameraMoveEnable(true);
  // Runs a second later, when this object is already gone, so the lambda captures nothing and
  // fetches what it needs through the singletons.
  Loom::QueueOnMainThread(
      [](const std::any&) {
        UIManager* ui = UIManager::Inst();
        if (ui->IsShow(UIPath::COLLECTMONEYVIEW)) ui->HideView(UIPath::COLLECTMONEYVIEW);
        if (auto* hud = ui->GetViewObject<GameViewController>(UIPath::GAMEVIEW))
          hud->DoADBtnAnimation();
        GameManager::Inst()->isOpen = true;
        StartVisitors();  // the crab and the cars come out now
      },
      {}, 1.0f);
  platform::Destroy(gameObject());
}

void GuideController::Register() {
  CircleGuidanceController::Register();
  HollowOutMask::Register();
  // Checked apart from GuideController so that the early return below cannot skip it.
  if (!platform::ComponentRegistry::Has("GuideView"))
    platform::ComponentRegistry::Register<GuideView>("GuideView");
  if (platform::ComponentRegistry::Has("GuideController")) return;
  platform::ComponentRegistry::Register<GuideController>(
      "GuideController", [](GuideController& c, platform::FieldReader& r) {
        int mask = 0;
        // If the field is absent the mask stays Circle; RefreshMask treats every value other than
        // Box as the circle.
        if (r.Read("maskType", mask)) c.guidMaskType = static_cast<GuidMaskType>(mask);
      });
}

}  // namespace game
