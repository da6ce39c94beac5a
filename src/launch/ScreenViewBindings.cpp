#include "launch/ScreenViewBindings.h"

#include "core/BindResource.h"
#include "platform/engine/Prefab.h"
#include "startup/screens/APView.h"
#include "startup/screens/PrivacyAgreementView.h"
#include "startup/screens/ScreenControllers.h"
#include "startup/screens/UserInfoWebView.h"
#include "startup/screens/VerUpdateView.h"
#include "ui/UILayer.h"

namespace game {

void RegisterSessionViews() {
  BindResourceTable::Register<VerUpdateView>(UIPath::VERUPDATEVIEW, 0);
  BindResourceTable::Register<VerUpdateViewController>(UIPath::VERUPDATEVIEW, 1);
  BindResourceTable::Register<PrivacyAgreementView>(UIPath::PRIVACYAGREEMENTVIEW, 0);
  BindResourceTable::Register<PrivacyAgreementViewController>(UIPath::PRIVACYAGREEMENTVIEW, 1);
  BindResourceTable::Register<APView>(UIPath::APVIEW, 0);
  BindResourceTable::Register<APViewController>(UIPath::APVIEW, 1);
  platform::ComponentRegistry::Register<UserInfoWebView>("UserInfoWebView");
}

}  // namespace game
