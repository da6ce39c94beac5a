// The base of every controller class: the behaviour bound at priority 1 to a view path,
// initialised right after the view class. Its sub-controllers are the controller behaviours on
// its node and its active descendants. After its own set-up, every button active below it
// gets the per-click refresh: the `_onUpdate` listeners (the view's and the controller's
// UpdateFun, added by the view manager), then the controller's own UpdateFun.
#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Delegate.h"
#include "ui/UiUtil.h"
#include "ui/ViewInterfaces.h"

namespace game {

class ControllerBase : public platform::Component, public IController {
 public:
  ControllerBase() = default;
  // A copy carries nothing of what Init collected.
  ControllerBase(const ControllerBase& o) : platform::Component(o) {}

  void AddUpdateListener(platform::Delegate<void()> callback) final { _onUpdate.Add(callback); }
  // Collects the sub-controllers again (appending) and initialises every one in the init list.
  void Reacquire() final;
  float HideDailyTime() const final { return _hideDailyTime; }
  void SetHideDailyTime(float seconds) final { _hideDailyTime = seconds; }
  int32_t Times() const final { return _times; }
  void SetTimes(int32_t times) final { _times = times; }
  int32_t UpdateTimes() const final { return _updateTimes; }

  void Init() override;
  void Show() override;
  void Hide() override;
  void UpdateFun() override;

  UiUtil* Util();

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

  platform::Ref<UiUtil> _util;
  int32_t _times = 0;
  int32_t _updateTimes = 0;
  float _hideDailyTime = 0;
};

}  // namespace game
