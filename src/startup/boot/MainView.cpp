#include "startup/boot/MainView.h"

#include "platform/engine/Application.h"
#include "state/Global.h"

namespace game {

MainView::MainView() : check(Global::Inst()->ShowUnionID), checkID(Global::Inst()->OpenIDFree) {}

void MainView::InitChild() {
  UiUtilData* openid = Util()->Get("openid");
  UiUtilData* unionid = Util()->Get("unionid");
  if (!platform::Application::isDebugBuild()) {
    if (openid && openid->Go) openid->Go->SetActive(checkID);
    if (unionid && unionid->Go) unionid->Go->SetActive(checkID && check);
  } else if (unionid && unionid->Go && !check) {
    // A debug build keeps the open id input as the scene has it.
    unionid->Go->SetActive(false);
  }
}

}  // namespace game
