// "UI/TIP_UP_UI/AbnormalView": the account warning (status 6), freeze (7) and bar (8, 9)
// notices the status checks open with EVENT_ILLEGALUSER and [status, content].
#pragma once

#include "account/notices/AbnormalItems.h"
#include "core/MessageSystem.h"
#include "ui/ControllerBase.h"
#include "ui/ViewBase.h"

namespace game {

class AbnormalView final : public ViewBase {
 public:
  AbnormalView() = default;
  AbnormalView(const AbnormalView& o) : ViewBase(o) {}

  void Show() override;
  void CallBackFun(const MsgArgs& args);
  // Shows the panel of the status and fills it; any other status changes nothing.
  void OpenView(const MsgArgs& args);

  AbnormalWarnningItem* warnning = nullptr;
  AbnormalTimeItem* abResetTime = nullptr;
  AbnormalItem* abNotGame = nullptr;

 protected:
  void InitChild() override;
  void OnDestroy() override;
};

class AbnormalViewController final : public ControllerBase {
 public:
  AbnormalViewController() = default;
  AbnormalViewController(const AbnormalViewController& o) : ControllerBase(o) {}

 protected:
  void InitChild() override {}
};

}  // namespace game
