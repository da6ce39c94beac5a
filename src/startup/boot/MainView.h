// The login screen ("UI/BASE_UI/MainView"): the WeChat login button and, for developer builds
// of the launch settings, inputs for a typed open id and union id.
#pragma once

#include "ui/ViewBase.h"

namespace game {

class MainView final : public ViewBase {
 public:
  MainView();
  MainView(const MainView& o) : ViewBase(o), check(o.check), checkID(o.checkID) {}

  bool check = false;    // the union id input may show (Global::ShowUnionID)
  bool checkID = false;  // typed ids replace the WeChat login (Global::OpenIDFree)

 protected:
  void InitChild() override;
};

}  // namespace game
