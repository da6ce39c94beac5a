/*
 * Decides whether the share card can be shown now, using the readiness flag in Global, and passes
 * the login's pictures and nickname to the view through an event.
 */
#include "features/share/ShareCard.h"

#include "core/EventMsgID.h"
#include "net/HttpManager.h"
#include "net/WXLogin.h"
#include "state/Global.h"
#include "ui/GameViewTool.h"
#include "ui/TipMsg.h"
#include "ui/UILayer.h"
#include "ui/UIManager.h"

namespace game {

void ShareCard::Open() {
  WXLogin* login = WXLogin::Inst();
  // ShareImgPanelView reads these by position, so their order must stay head image, QR image,
  // nickname.
  UIManager::Inst()->ShowViewWithListener(
      UIPath::SHAREIMGPANELVIEW, EventMsgID::EVENT_GAME_InitShareImg,
      {login->GetHeadImg(), login->GetEWMImg(), login->GetWxNickName()});
}

void ShareCard::AskToShare() {
  if (Global::Inst()->isReady) {
    Open();
    return;
  }
  GameViewTool::Inst()->ShowTip(TipMsg::shareNotReady);
  HttpManager::Inst()->StartInitErWeiMa();
}

}  // namespace game
