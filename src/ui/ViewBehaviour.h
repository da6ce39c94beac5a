// What the view class and the controller class of a view have in common: the view node's part
// lookup, made and initialised on first use, and the counters that the view manager (the
// hide-animation wait) and the throttled update list keep on each behaviour. `Interface` is
// IView or IController.
#pragma once

#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "ui/UiUtil.h"

namespace game {

template <class Interface>
class ViewBehaviour : public platform::Component, public Interface {
 public:
  ViewBehaviour() = default;
  // A copy carries nothing of what Init collected.
  ViewBehaviour(const ViewBehaviour& o) : platform::Component(o) {}

  float HideDailyTime() const final { return _hideDailyTime; }
  void SetHideDailyTime(float seconds) final { _hideDailyTime = seconds; }
  int32_t Times() const final { return _times; }
  void SetTimes(int32_t times) final { _times = times; }
  int32_t UpdateTimes() const final { return _updateTimes; }

  // The view node's part lookup (made and initialised on first use).
  UiUtil* Util() {
    if (!_util) {
      UiUtil* util = gameObject()->template GetOrAddComponent<UiUtil>();
      util->Init();
      _util = util;
    }
    return _util.get();
  }

 private:
  platform::Ref<UiUtil> _util;
  float _hideDailyTime = 0;
  int32_t _times = 0;
  int32_t _updateTimes = 0;
};

}  // namespace game
