// Per-view animation switches stored in a view's resource, read by the view class when it is
// initialised: whether showing plays the show animation and hiding the hide animation.
//   { "type": "ViewTweeners", "HideTweener": true }
#pragma once

#include "platform/engine/Component.h"

namespace game {

class ViewTweeners : public platform::Component {
 public:
  ViewTweeners() { SetReceivesFrameHooks(false); }
  ViewTweeners(const ViewTweeners&) = default;
  bool ShowTweener = true;
  bool HideTweener = false;
};

}  // namespace game
