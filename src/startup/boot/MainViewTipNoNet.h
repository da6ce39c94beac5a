// The notice of a missing network ("UI/TIP_UI/MainViewTipNoNet"), opened by the HTTP front end
// when a request fails. Its close button hides it.
#pragma once

#include "ui/ViewBase.h"

namespace game {

class MainViewTipNoNet final : public ViewBase {
 protected:
  void InitChild() override;

 private:
  void Close();
};

}  // namespace game
