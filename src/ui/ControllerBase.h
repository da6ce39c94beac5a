// The base of every controller class: the behaviour bound at priority 1 to a view path,
// initialised right after the view class. Its sub-controllers are the controller behaviours on
// its node and its active descendants. After its own set-up, every button active below it
// gets the per-click refresh: the `_onUpdate` listeners (the view's and the controller's
// UpdateFun, added by the view manager), then the controller's own UpdateFun.
#pragma once

#include <vector>

#include "platform/engine/Delegate.h"
#include "ui/ViewBehaviour.h"
#include "ui/ViewInterfaces.h"

namespace game {

class ControllerBase : public ViewBehaviour<IController> {
 public:
  ControllerBase() = default;
  ControllerBase(const ControllerBase& o) : ViewBehaviour(o) {}

  void AddUpdateListener(platform::Delegate<void()> callback) final { _onUpdate.Add(callback); }
  // Collects the sub-controllers again (appending) and initialises every one in the init list.
  void Reacquire() final;

  void Init() override;
  void Show() override;
  void Hide() override;
  void UpdateFun() override;

 protected:
  virtual void InitChild() = 0;

  std::vector<IControllerHide*> _hides;
  std::vector<IControllerInit*> _inits;
  std::vector<IControllerShow*> _shows;
  std::vector<IControllerUpdate*> _updates;
  platform::MulticastDelegate<void()> _onUpdate;

 private:
  void CollectSubControllers();
  void RefreshAfterClick();
};

}  // namespace game
