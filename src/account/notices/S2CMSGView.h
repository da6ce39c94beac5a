// "UI/TOP_UI_UP/S2CMSGView": the forced log-out notice. Its button ends the application, and
// so does the notice itself 30 seconds after it is shown.
#pragma once

#include "core/MessageSystem.h"
#include "platform/engine/Routine.h"
#include "platform/ui/Text.h"
#include "ui/ControllerBase.h"
#include "ui/ViewBase.h"

namespace game {

class S2CMSGView final : public ViewBase {
 public:
  static constexpr float kQuitDelay = 30.0f;

  S2CMSGView() = default;
  S2CMSGView(const S2CMSGView& o) : ViewBase(o) {}

  // [status, content]: "title" and "content"; starts the quit countdown.
  void ShowPanel(const MsgArgs& args);
  void Quit();

  platform::Ref<platform::Text> title;
  platform::Ref<platform::Text> content;

 protected:
  void InitChild() override;
  void OnDestroy() override;

 private:
  platform::Routine QuitLater();
  platform::RoutineHandle quitStep_;
};

class S2CMSGViewController final : public ControllerBase {
 public:
  S2CMSGViewController() = default;
  S2CMSGViewController(const S2CMSGViewController& o) : ControllerBase(o) {}

 protected:
  void InitChild() override {}
};

}  // namespace game
