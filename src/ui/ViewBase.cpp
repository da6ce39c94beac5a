/*
 * Drives a view and the sub-views on its direct children through one life cycle. Init fills four
 * lists of interface pointers; Show, Hide and UpdateFun then walk them in child order, so Init has
 * to come first. Show and Hide also start the view's own animation when there is one and its
 * switch is on.
 */
#include "ui/ViewBase.h"

#include "core/WaitForSecondsUtil.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "ui/ViewTweeners.h"

namespace game {

void ViewBase::Init() {
  if (auto* switches = gameObject()->GetComponent<ViewTweeners>()) {
    ShowTweener = switches->ShowTweener;
    HideTweener = switches->HideTweener;
  }
  if (!uIAnimationMgr) uIAnimationMgr = std::make_unique<UIAnimationMgr>(gameObject());
  // InitChild comes before the collecting, so child objects it adds end up in the lists too.
  InitChild();
  _viewHides.clear();
  _viewInits.clear();
  _viewShows.clear();
  _viewUpdates.clear();
  CollectSubViews();
  for (size_t i = 0; i < _viewInits.size(); ++i) _viewInits[i]->Init();
}

void ViewBase::CollectSubViews() {
  // Direct children in order, inactive ones included.
  for (auto& child : gameObject()->children()) {
    if (auto* s = child->GetComponent<IViewInit>()) _viewInits.push_back(s);
    if (auto* s = child->GetComponent<IViewShow>()) _viewShows.push_back(s);
    if (auto* s = child->GetComponent<IViewHide>()) _viewHides.push_back(s);
    if (auto* s = child->GetComponent<IViewUpdate>()) _viewUpdates.push_back(s);
  }
}

void ViewBase::Reacquire() {
  CollectSubViews();
  for (size_t i = 0; i < _viewInits.size(); ++i) _viewInits[i]->Init();
}

void ViewBase::Show() {
  gameObject()->SetActive(true);
  // A wait left over from an earlier Show would otherwise set isUIAnimationComplete while the new
  // animation is still playing.
  if (_showStep && !_showStep.IsDone()) StopCoroutine(_showStep);
  _showStep = StartCoroutine(ShowAnimationStep());
  for (size_t i = 0; i < _viewShows.size(); ++i) _viewShows[i]->Show();
  UpdateFun();
}

platform::Routine ViewBase::ShowAnimationStep() {
  UIAnimation* ani = uIAnimationMgr ? uIAnimationMgr->ShowAni() : nullptr;
  if (ani && ShowTweener) {
    ani->PlayAnimation();
    co_await WaitForSecondsUtil::WaitForTaskDailyTime(ani->AnimationDuration);
  }
  isUIAnimationComplete = true;
}

void ViewBase::Hide() {
  SetHideDailyTime(0);
  isUIAnimationComplete = false;
  for (size_t i = 0; i < _viewHides.size(); ++i) _viewHides[i]->Hide();
  // An inactive view plays nothing and keeps a wait of 0, though its sub-views have already been
  // told to hide.
  if (!gameObject()->activeSelf()) return;
  UIAnimation* ani = uIAnimationMgr ? uIAnimationMgr->HideAni() : nullptr;
  if (ani && HideTweener) {
    SetHideDailyTime(ani->AnimationDuration);
    ani->SetAnimationFinishCallBack(
        platform::TweenCallback::Bind<&ViewBase::OnHideAnimationEnd>(this));
    ani->PlayAnimation();
  } else {
    gameObject()->SetActive(false);
  }
}

void ViewBase::OnHideAnimationEnd() {
  UIAnimation* ani = uIAnimationMgr ? uIAnimationMgr->HideAni() : nullptr;
  if (!ani) return;
  // Switches off the animated node's parent, or the view itself if there is none, then restores
  // the node's initial position, which the animation may have changed.
  platform::Transform* parent = ani->transform()->parent();
  (parent ? parent->gameObject() : gameObject())->SetActive(false);
  if (auto* rt = dynamic_cast<platform::RectTransform*>(ani->transform()))
    rt->SetAnchoredPosition(uIAnimationMgr->initPos());
}

void ViewBase::UpdateFun() {
  for (size_t i = 0; i < _viewUpdates.size(); ++i) _viewUpdates[i]->UpdateFun();
}

}  // namespace game
