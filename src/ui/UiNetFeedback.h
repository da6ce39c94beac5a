// What the network layer shows, shown by the UI: floating tips through the HUD tool, the
// account-status notices, and the no-network notice view. The launch installs it.
#pragma once

#include "net/NetFeedback.h"

namespace game {

class UiNetFeedback final : public NetFeedback {
 public:
  void ShowTip(const std::string& text) override;
  bool CheckUserStatus(int32_t status, const PopupTexts& popUpContent) override;
  bool CheckLoginOutStatus(int32_t status, const PopupTexts& popUpContent) override;
  bool CheckCommonStatus(int32_t status, const PopupTexts& popUpContent) override;
  void ShowNoNetView() override;
  void RequestFailed() override;
  void HideNoNetView() override;

  // Installs the one instance for the process.
  static void InstallForGame();
};

}  // namespace game
