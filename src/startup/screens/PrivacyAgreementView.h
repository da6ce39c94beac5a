// The privacy agreement screen: accept (and go on with the boot's permission step), read the
// policy in the in-app web page panel, or refuse and quit. Refusing leaves "GETPriv" at 2, so
// the agreement is offered again at the next start.
#pragma once

#include <functional>

#include "core/MessageSystem.h"
#include "platform/engine/Object.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "startup/screens/UserInfoWebView.h"
#include "ui/ViewBase.h"

namespace game {

class PrivacyAgreementView final : public ViewBase {
 public:
  platform::Ref<platform::Text> APDes;
  platform::Ref<platform::RectTransform> desTex;
  platform::Ref<platform::RectTransform> contentSize;
  platform::Ref<platform::Button> APBtn;
  platform::Ref<platform::Button> HideBtn;
  platform::Ref<platform::Button> exitbtn;
  platform::Ref<platform::Button> CloseBtn;
  platform::Ref<platform::Toggle> ReadToggle;
  platform::Ref<UserInfoWebView> userInfoWebView;
  platform::Ref<platform::CanvasGroup> userInfoWebViewCanvasGroup;
  std::function<void()> actionClose;

  PrivacyAgreementView() = default;
  PrivacyAgreementView(const PrivacyAgreementView& o) : ViewBase(o) {}

  // [message text, action].
  void ShowPA(const MsgArgs& args);
  void Read();
  void ClosePA();
  void ReadSuccess();
  void Exit();

 protected:
  void InitChild() override;
  void OnDestroy() override;

 private:
  void ShowPanel(bool on);
};

}  // namespace game
