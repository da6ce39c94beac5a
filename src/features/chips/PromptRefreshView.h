// The renewal notice "UI/TOP_UI_UP/PromptRefreshView": which categories were renewed and how
// many starting pieces the old pieces became.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/MessageSystem.h"
#include "ui/ControllerBase.h"
#include "ui/GameViewTool.h"
#include "ui/ViewBase.h"

namespace game {

// The notice text for the renewed categories; none for a count outside 1 .. 4.
std::optional<std::string> PromptRefreshMessage(const std::vector<std::string>& categories);

class PromptRefreshView final : public ViewBase {
 public:
  PromptRefreshView() = default;
  PromptRefreshView(const PromptRefreshView& o) : ViewBase(o) {}

  void PReCallBack(const MsgArgs& args);
  void Close();

  PRefreshData pRefreshData;
  bool showTurn = false;

 protected:
  void InitChild() override;
  void OnDestroy() override;
};

class PromptRefreshViewController final : public ControllerBase {
 public:
  PromptRefreshViewController() = default;
  PromptRefreshViewController(const PromptRefreshViewController& o) : ControllerBase(o) {}

 protected:
  void InitChild() override {}
};

}  // namespace game
