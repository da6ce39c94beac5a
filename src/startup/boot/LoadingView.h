// The loading progress view ("UI/TIP_UI/LoadingView"): the fill of "percent/value" follows the
// loading flow's progress events, from 0 whenever the view is shown.
#pragma once

#include "core/MessageSystem.h"
#include "platform/engine/Object.h"
#include "platform/ui/Image.h"
#include "ui/ViewBase.h"

namespace game {

class LoadingView final : public ViewBase {
 public:
  void Show() override;
  void OnProgress(const MsgArgs& args);
  float shownProgress() const;

 protected:
  void InitChild() override;
  void OnDestroy() override;

 private:
  platform::Ref<platform::Image> _value;
};

}  // namespace game
