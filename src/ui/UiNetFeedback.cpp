/*
 * Answers the network layer's feedback calls by forwarding tips and status checks to GameViewTool,
 * and the no-network notice to UIManager.
 */
#include "ui/UiNetFeedback.h"

#include "ui/GameViewTool.h"
#include "ui/UIManager.h"

namespace game {

void UiNetFeedback::ShowTip(const std::string& text) {
  GameViewTool::Inst()->ShowTip(text);
}

bool UiNetFeedback::CheckUserStatus(int32_t status, const PopupTexts& popUpContent) {
  return GameViewTool::Inst()->CheckUserStatus(status, popUpContent);
}

bool UiNetFeedback::CheckLoginOutStatus(int32_t status, const PopupTexts& popUpContent) {
  return GameViewTool::Inst()->CheckLoginOutStatus(status, popUpContent);
}

bool UiNetFeedback::CheckCommonStatus(int32_t status, const PopupTexts& popUpContent) {
  return GameViewTool::Inst()->CheckCommonStatus(status, popUpContent);
}

void UiNetFeedback::ShowNoNetView() {
  // The picture stays hidden once it has been dismissed; the tip view below opens regardless of
  // that.
  UIManager::Inst()->ShowStartNoNetImg();
  UIManager::Inst()->ShowTipView(UIPath::MAINVIEWTIPNONET);
}

void UiNetFeedback::RequestFailed() {
  UIManager::Inst()->ShowStartNoNetImg();
}

void UiNetFeedback::HideNoNetView() {
  // Without this check, closing while another view is on the tip stack would fire the hide slot
  // for a view that is not open.
  if (UIManager::Inst()->IsShow(UIPath::MAINVIEWTIPNONET))
    UIManager::Inst()->HideTipView(UIPath::MAINVIEWTIPNONET);
}

void UiNetFeedback::InstallForGame() {
  // A function-local static outlives this call, so the installed pointer stays valid; calling
  // again installs the same object.
  static UiNetFeedback feedback;
  NetFeedback::Install(&feedback);
}

}  // namespace game
