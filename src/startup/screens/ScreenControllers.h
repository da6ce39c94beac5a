// The controllers of the update and consent screens: the screens' behaviour is all in their
// views, so these only give the view manager its controller half.
#pragma once

#include "ui/ControllerBase.h"

namespace game {

class VerUpdateViewController final : public ControllerBase {
 protected:
  void InitChild() override {}
};

class PrivacyAgreementViewController final : public ControllerBase {
 protected:
  void InitChild() override {}
};

class APViewController final : public ControllerBase {
 protected:
  void InitChild() override {}
};

}  // namespace game
