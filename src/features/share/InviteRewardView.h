// The invite reward view "UI/MIDDLE_UI/InviteReward": how many players the player has invited
// and the red-envelope coupons they are worth, with a button that shares the invite card.
#pragma once

#include <cstdint>

#include "core/MessageSystem.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "ui/ControllerBase.h"
#include "ui/ViewBase.h"

namespace game {

class InviteRewardView final : public ViewBase {
 public:
  // Coupons each invited player brings.
  static constexpr int64_t kRedPerInvite = 3000;

  InviteRewardView() = default;
  InviteRewardView(const InviteRewardView& o) : ViewBase(o) {}

  // [number of invited players]
  void InitInviteReward(const MsgArgs& args);
  void Close();
  void Invite();

  platform::Ref<platform::Button> inviteBtn;
  platform::Ref<platform::Text> texCount;
  platform::Ref<platform::Text> texRed;

 protected:
  void InitChild() override;
  void OnDestroy() override;
};

class InviteRewardViewController final : public ControllerBase {
 public:
  InviteRewardViewController() = default;
  InviteRewardViewController(const InviteRewardViewController& o) : ControllerBase(o) {}

 protected:
  void InitChild() override {}
};

}  // namespace game
