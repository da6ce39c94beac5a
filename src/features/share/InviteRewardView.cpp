/*
 * Shows an invite count and the coupons it earns, both filled in only when EVENT_GAME_INVITEREWARD
 * arrives. InitChild wires the buttons and the listener, OnDestroy takes the listener off again,
 * and the invite button hands over to ShareCard.
 */
#include "features/share/InviteRewardView.h"

#include <string>

#include "core/MessageManager.h"
#include "features/share/ShareCard.h"
#include "ui/UILayer.h"
#include "ui/UIManager.h"

namespace game {

void InviteRewardView::InitChild() {
  UiUtil* util = Util();
  if (UiUtilData* btn = util->Get("bg/InviteBtn")) {
    inviteBtn = btn->Btn;
    btn->AddButtonClick(platform::Delegate<void()>::Bind<&InviteRewardView::Invite>(this));
  }
  // A node that is not found leaves its reference empty, which is why InitInviteReward tests each
  // text before writing.
  if (UiUtilData* count = util->Get("bg/user")) texCount = count->Text;
  if (UiUtilData* red = util->Get("bg/red")) texRed = red->Text;
  if (UiUtilData* close = util->Get("bg/Close"))
    close->AddButtonClick(platform::Delegate<void()>::Bind<&InviteRewardView::Close>(this));
  MessageManager::Inst()->AddListener(EventMsgID::EVENT_GAME_INVITEREWARD,
                                      MsgCallback::Bind<&InviteRewardView::InitInviteReward>(this));
}

void InviteRewardView::OnDestroy() {
  // Must name the same event and method as the registration in InitChild, so the bus keeps no
  // callback bound to a destroyed view.
  MessageManager::Inst()->RemoveListener(
      EventMsgID::EVENT_GAME_INVITEREWARD,
      MsgCallback::Bind<&InviteRewardView::InitInviteReward>(this));
}

void InviteRewardView::InitInviteReward(const MsgArgs& args) {
  const int64_t count = ArgAs<int64_t>(args, 0);
  if (texCount) texCount->SetText(std::to_string(count));
  // The product is computed in 64 bits: 4 invites show 4 * 3000 = 12000.
  if (texRed) texRed->SetText(std::to_string(count * kRedPerInvite));
}

void InviteRewardView::Close() {
  UIManager::Inst()->HideView(UIPath::INVITEREWARDVIEW);
}

void InviteRewardView::Invite() {
  ShareCard::AskToShare();
}

}  // namespace game
