/*
 * Enters three start-up screens in the binding table, view and controller for each, and makes one
 * further panel class known to the component registry by name.
 */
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
  BindResourceTable::Register<VerUpdateView>(UIPath::VERUPDATEVIEW, BindSlot::View);
  BindResourceTable::Register<VerUpdateViewController>(UIPath::VERUPDATEVIEW, BindSlot::Controller);
  BindResourceTable::Register<PrivacyAgreementView>(UIPath::PRIVACYAGREEMENTVIEW, BindSlot::View);
  BindResourceTable::Register<PrivacyAgreementViewController>(UIPath::PRIVACYAGREEMENTVIEW,
                                                              BindSlot::Controller);
  BindResourceTable::Register<APView>(UIPath::APVIEW, BindSlot::View);
  BindResourceTable::Register<APViewController>(UIPath::APVIEW, BindSlot::Controller);
  // This class gets no path and no controller here. It is found by the text alone, so renaming the
  // class must leave the text as the prefab files carry it.
  platform::ComponentRegistry::Register<UserInfoWebView>("UserInfoWebView");
}

}  // namespace game
