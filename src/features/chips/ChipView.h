// The view class of the treasure-bowl list "UI/MIDDLE_UI/ChipView": its rule and close buttons.
#pragma once

#include "ui/ViewBase.h"

namespace game {

class ChipView final : public ViewBase {
 public:
  ChipView() = default;
  ChipView(const ChipView& o) : ViewBase(o) {}
  void Close();
  void OpenRule();

 protected:
  void InitChild() override;
};

}  // namespace game
