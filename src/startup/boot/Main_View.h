// An empty view with the plain show and hide of every view.
#pragma once

#include "ui/ViewBase.h"

namespace game {

class Main_View final : public ViewBase {
 protected:
  void InitChild() override {}
};

}  // namespace game
