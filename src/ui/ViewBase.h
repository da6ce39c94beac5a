// The base of every view class: the behaviour bound at priority 0 to a view path. The view
// manager initialises it once (Init, which runs the derived class's InitChild), shows it
// (activates the object and plays the show animation) and hides it (plays the hide animation,
// or switches the object off at once). Behaviours on the view node's direct children that are
// views themselves (sub-views) are driven along with it.
#pragma once

#include <memory>
#include <vector>

#include "platform/engine/Routine.h"
#include "ui/UIAnimationMgr.h"
#include "ui/ViewBehaviour.h"
#include "ui/ViewInterfaces.h"

namespace game {

class ViewBase : public ViewBehaviour<IView> {
 public:
  ViewBase() = default;
  // A copy carries the switches, not what Init collected.
  ViewBase(const ViewBase& o)
      : ViewBehaviour(o), HideTweener(o.HideTweener), ShowTweener(o.ShowTweener) {}

  platform::Transform* GetTrans() const final { return transform(); }
  // Collects the sub-views again (appending) and initialises every one in the init list.
  void Reacquire() final;

  void Init() override;
  void Show() override;
  void Hide() override;
  // Redraws from the current data; derived views call the base to reach their sub-views.
  void UpdateFun() override;

  UIAnimationMgr* GetUIAnimationMgr() const { return uIAnimationMgr.get(); }

  // True once the show animation has finished; false from the start of a hide.
  bool isUIAnimationComplete = false;
  bool HideTweener = false;  // play the hide animation when hiding
  bool ShowTweener = true;   // play the show animation when showing

 protected:
  // Finds the view's parts, wires its buttons and registers its event handlers (the opening
  // event's handler included: Init runs before the first Show).
  virtual void InitChild() = 0;

  std::vector<IViewHide*> _viewHides;
  std::vector<IViewInit*> _viewInits;
  std::vector<IViewShow*> _viewShows;
  std::vector<IViewUpdate*> _viewUpdates;

 private:
  void CollectSubViews();
  void OnHideAnimationEnd();
  platform::Routine ShowAnimationStep();

  std::unique_ptr<UIAnimationMgr> uIAnimationMgr;
  platform::RoutineHandle _showStep;
};

}  // namespace game
