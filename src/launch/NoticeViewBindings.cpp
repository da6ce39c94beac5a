#include "launch/NoticeViewBindings.h"

#include "account/notices/AbnormalView.h"
#include "account/notices/S2CMSGTongYongView.h"
#include "account/notices/S2CMSGView.h"
#include "account/userinfo/UserInfoView.h"
#include "core/BindResource.h"
#include "ui/UILayer.h"

namespace game {

void RegisterNoticeViews() {
  BindResourceTable::Register<AbnormalView>(UIPath::ABNORMALVIEW, 0);
  BindResourceTable::Register<AbnormalViewController>(UIPath::ABNORMALVIEW, 1);
  BindResourceTable::Register<S2CMSGView>(UIPath::S2CMSGVIEW, 0);
  BindResourceTable::Register<S2CMSGViewController>(UIPath::S2CMSGVIEW, 1);
  BindResourceTable::Register<S2CMSGTongYongView>(UIPath::S2CMSGTONGYONGVIEW, 0);
  BindResourceTable::Register<S2CMSGTongYongViewController>(UIPath::S2CMSGTONGYONGVIEW, 1);
  // The player panel, with the account views the start-up binds in one step.
  BindResourceTable::Register<UserInfoView>(UIPath::USERINFOVIEW, 0);
  BindResourceTable::Register<UserInfoViewController>(UIPath::USERINFOVIEW, 1);
}

}  // namespace game
