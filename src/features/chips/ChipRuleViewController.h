// The controller of the treasure bowl's rules "UI/TOP_UI/chipRuleView": the page is static, so
// it has nothing of its own to set up.
#pragma once

#include "ui/ControllerBase.h"

namespace game {

class ChipRuleViewController final : public ControllerBase {
 public:
  ChipRuleViewController() = default;
  ChipRuleViewController(const ChipRuleViewController& o) : ControllerBase(o) {}

 protected:
  void InitChild() override {}
};

}  // namespace game
