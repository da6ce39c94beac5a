// The view class of the treasure bowl's rules "UI/TOP_UI/chipRuleView": its close buttons.
#pragma once

#include "ui/ViewBase.h"

namespace game {

class ChipRuleView final : public ViewBase {
 public:
  ChipRuleView() = default;
  ChipRuleView(const ChipRuleView& o) : ViewBase(o) {}
  void Close();

 protected:
  void InitChild() override;
};

}  // namespace game
