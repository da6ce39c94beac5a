/*
 * Gives the step scripts their shared moves: aiming the guide button, waiting, and setting a step
 * back. ViewPart and HudPart look up targets, Point hands them to GuideController, and After runs
 * its continuation as a coroutine on that same object. Without a controller, Point and After do
 * nothing.
 */
#include "guide/GuideSteps.h"

#include "data/Paths.h"
#include "guide/GuideController.h"
#include "guide/GuideView.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/Routine.h"
#include "platform/ui/RectTransform.h"
#include "ui/UILayer.h"
#include "ui/UIManager.h"

namespace game::guide {
namespace {

platform::Routine Delayed(float seconds, std::function<void()> then) {
  co_await platform::WaitForSeconds{seconds};
  if (then) then();
}

// Also null when the node's transform is not a UI rectangle; Point ignores null.
platform::RectTransform* RectOf(platform::GameObject* node) {
  return node ? dynamic_cast<platform::RectTransform*>(node->transform()) : nullptr;
}

}  // namespace

void Point(platform::RectTransform* target) {
  if (GuideController* c = GuideController::Inst(); c && target) c->SetGuideBtnPos(target);
}

void Point(platform::Component* onElement) {
  Point(onElement ? RectOf(onElement->gameObject()) : nullptr);
}

void Point(platform::GameObject* target, bool initialSize) {
  if (GuideController* c = GuideController::Inst(); c && target)
    c->SetGuideBtnPos(target, initialSize);
}

// IsShow is asked first, so a view that is not showing gives null.
platform::RectTransform* ViewPart(std::string_view viewPath, const char* path) {
  UIManager* ui = UIManager::Inst();
  if (!ui->IsShow(viewPath)) return nullptr;
  platform::GameObject* view = ui->GetViewObject(viewPath);
  return view ? RectOf(view->FindChild(path)) : nullptr;
}

platform::RectTransform* HudPart(const char* name) {
  return ViewPart(UIPath::GAMEVIEW, name);
}

// GuideFun has usually counted and saved the step as done by now, so both the counter and the
// saved progress are set back: a late refusal of step 7 turns 8 into 7 again.
void RetryStep(int step, const std::function<void()>& pointAgain) {
  GuideView* view = GuideView::Inst();
  if (!view) return;
  view->index = step;
  platform::PlayerPrefs::SetInt(DataKeys::TASK_PROGRESS, step);
  if (pointAgain) pointAgain();
}

void After(float seconds, std::function<void()> then) {
  if (GuideController* c = GuideController::Inst())
    c->StartCoroutine(Delayed(seconds, std::move(then)));
}

}  // namespace game::guide
