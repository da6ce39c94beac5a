/*
 * Enters the share card and the invite reward view in the binding table; each path takes two
 * calls, one for the view slot and one for the controller slot, and no view is opened here.
 */
#include "launch/ShareViewBindings.h"

#include "core/BindResource.h"
#include "features/share/InviteRewardView.h"
#include "features/share/ShareImgPanelView.h"
#include "ui/UILayer.h"

namespace game {

void RegisterShareViews() {
  BindResourceTable::Register<ShareImgPanelView>(UIPath::SHAREIMGPANELVIEW, BindSlot::View);
  BindResourceTable::Register<ShareImgPanelViewController>(UIPath::SHAREIMGPANELVIEW,
                                                           BindSlot::Controller);
  BindResourceTable::Register<InviteRewardView>(UIPath::INVITEREWARDVIEW, BindSlot::View);
  BindResourceTable::Register<InviteRewardViewController>(UIPath::INVITEREWARDVIEW,
                                                          BindSlot::Controller);
}

}  // namespace game
