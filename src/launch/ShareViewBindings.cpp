#include "launch/ShareViewBindings.h"

#include "core/BindResource.h"
#include "features/share/InviteRewardView.h"
#include "features/share/ShareImgPanelView.h"
#include "ui/UILayer.h"

namespace game {

void RegisterShareViews() {
  BindResourceTable::Register<ShareImgPanelView>(UIPath::SHAREIMGPANELVIEW, 0);
  BindResourceTable::Register<ShareImgPanelViewController>(UIPath::SHAREIMGPANELVIEW, 1);
  BindResourceTable::Register<InviteRewardView>(UIPath::INVITEREWARDVIEW, 0);
  BindResourceTable::Register<InviteRewardViewController>(UIPath::INVITEREWARDVIEW, 1);
}

}  // namespace game
