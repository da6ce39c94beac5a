// The small interfaces through which the view manager and the parent views drive the
// behaviours on a view object. `IInit` and `IUpdate` are the life cycle's own (Init once;
// UpdateFun, with the frame counters of the throttled update list).
//
//   IShow, IHide                     shown and hidden by the manager or the parent view
//   IViewInit … IViewUpdate          markers: a sub-view's parts, driven by its parent view
//   IControllerInit … IControllerUpdate   the same for sub-controllers
//   IView, IController               the view class and the controller class of a view
#pragma once

#include "core/LifeCycleInterfaces.h"
#include "platform/engine/Delegate.h"
#include "platform/engine/Transform.h"

namespace game {

class IShow {
 public:
  virtual ~IShow() = default;
  virtual void Show() = 0;
};

class IHide {
 public:
  virtual ~IHide() = default;
  virtual void Hide() = 0;
  // Seconds the view manager waits after Hide before the next view of the layer shows (the
  // length of the hide animation that Hide started, or 0).
  virtual float HideDailyTime() const = 0;
  virtual void SetHideDailyTime(float seconds) = 0;
};

class IViewInit : public IInit {};
class IViewShow : public IShow {};
class IViewHide : public IHide {};
class IViewUpdate : public IUpdate {};

class IControllerInit : public IInit {};
class IControllerShow : public IShow {};
class IControllerHide : public IHide {};
class IControllerUpdate : public IUpdate {};

class IView : public IViewInit, public IViewShow, public IViewHide, public IViewUpdate {
 public:
  virtual platform::Transform* GetTrans() const = 0;
  virtual void Reacquire() = 0;
};

class IController : public IControllerInit,
                    public IControllerShow,
                    public IControllerHide,
                    public IControllerUpdate {
 public:
  // A callback run after every click on a button of the view (the per-click refresh).
  virtual void AddUpdateListener(platform::Delegate<void()> callback) = 0;
  virtual void Reacquire() = 0;
};

}  // namespace game
