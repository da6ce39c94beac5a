/*
 * Enters the notice views and the player panel in the binding table, each path once with its view
 * class and once with its controller class.
 */
#include "launch/NoticeViewBindings.h"

#include "account/notices/AbnormalView.h"
#include "account/notices/S2CMSGTongYongView.h"
#include "account/notices/S2CMSGView.h"
#include "account/userinfo/UserInfoView.h"
#include "core/BindResource.h"
#include "ui/UILayer.h"

namespace game {

void RegisterNoticeViews() {
  // The two slots of a path are filled by separate calls, and the compiler accepts a class under
  // any path. When adding a view, check that both calls name the same path.
  BindResourceTable::Register<AbnormalView>(UIPath::ABNORMALVIEW, BindSlot::View);
  BindResourceTable::Register<AbnormalViewController>(UIPath::ABNORMALVIEW, BindSlot::Controller);
  BindResourceTable::Register<S2CMSGView>(UIPath::S2CMSGVIEW, BindSlot::View);
  BindResourceTable::Register<S2CMSGViewController>(UIPath::S2CMSGVIEW, BindSlot::Controller);
  BindResourceTable::Register<S2CMSGTongYongView>(UIPath::S2CMSGTONGYONGVIEW, BindSlot::View);
  BindResourceTable::Register<S2CMSGTongYongViewController>(UIPath::S2CMSGTONGYONGVIEW,
                                                            BindSlot::Controller);
  // The player panel, with the account views the start-up binds in one step.
  BindResourceTable::Register<UserInfoView>(UIPath::USERINFOVIEW, BindSlot::View);
  BindResourceTable::Register<UserInfoViewController>(UIPath::USERINFOVIEW, BindSlot::Controller);
}

}  // namespace game
