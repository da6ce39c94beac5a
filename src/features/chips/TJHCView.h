// The TJHC progress "UI/MIDDLE_UI/TJHCView": the player's TJHC money (fen) towards the
// 200-yuan goal, redrawn whenever the player's values change.
#pragma once

#include "core/MessageSystem.h"
#include "ui/ControllerBase.h"
#include "ui/ViewBase.h"

namespace game {

class TJHCView final : public ViewBase {
 public:
  TJHCView() = default;
  TJHCView(const TJHCView& o) : ViewBase(o) {}

  void setProgress(const MsgArgs& args);
  void Withdraw();
  void Close();

 protected:
  void InitChild() override;
  void OnDestroy() override;
};

class TJHCViewController final : public ControllerBase {
 public:
  TJHCViewController() = default;
  TJHCViewController(const TJHCViewController& o) : ControllerBase(o) {}

  void Show() override;

 protected:
  void InitChild() override {}
};

}  // namespace game
