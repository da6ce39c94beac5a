// "UI/TOP_UI_UP/S2CMSGTongYongView": a general server notice with a single button, opened
// with EVENT_TongYong and [status, content]; closing it lets other views open again.
#pragma once

#include "core/MessageSystem.h"
#include "platform/ui/Text.h"
#include "ui/ControllerBase.h"
#include "ui/ViewBase.h"

namespace game {

class S2CMSGTongYongView final : public ViewBase {
 public:
  S2CMSGTongYongView() = default;
  S2CMSGTongYongView(const S2CMSGTongYongView& o) : ViewBase(o) {}

  // "subtitle", "title", "content" and "button".
  void ShowPanel(const MsgArgs& args);
  void Close();

  platform::Ref<platform::Text> title;
  platform::Ref<platform::Text> content;
  platform::Ref<platform::Text> subtitle;
  platform::Ref<platform::Text> titleBtn;

 protected:
  void InitChild() override;
  void OnDestroy() override;
};

class S2CMSGTongYongViewController final : public ControllerBase {
 public:
  S2CMSGTongYongViewController() = default;
  S2CMSGTongYongViewController(const S2CMSGTongYongViewController& o) : ControllerBase(o) {}

 protected:
  void InitChild() override {}
};

}  // namespace game
