#include "features/chips/TJHCView.h"

#include <cstdio>

#include "ads/AdMgr.h"
#include "data/records/UserInfoSheet.h"
#include "net/HttpManager.h"
#include "net/SAccount.h"
#include "net/UserInfoJsonDic.h"
#include "session/GameManager.h"
#include "state/Global.h"
#include "ui/UILayer.h"
#include "ui/UIManager.h"

namespace game {
namespace {
constexpr float kGoalFen = 20000;
}

void TJHCView::InitChild() {
  for (const char* path : {"parent/Close", "bg/close"})
    if (UiUtilData* close = Util()->Get(path))
      close->AddButtonClick(platform::Delegate<void()>::Bind<&TJHCView::Close>(this));
  if (UiUtilData* tx = Util()->Get("parent/TXBtn"))
    tx->AddButtonClick(platform::Delegate<void()>::Bind<&TJHCView::Withdraw>(this));
  GameManager::Inst()->RegisterRefreshUserDataFun(RefreshData::Bind<&TJHCView::setProgress>(this));
  setProgress({});
}

void TJHCView::OnDestroy() {
  if (GameManager* gm = GameManager::Inst())
    gm->RemoveRefreshUserDataFun(RefreshData::Bind<&TJHCView::setProgress>(this));
}

void TJHCView::setProgress(const MsgArgs&) {
  const float tjhc = Global::Inst()->userData.sUserData.TJHC;
  char yuan[32];
  std::snprintf(yuan, sizeof yuan, "%g", tjhc / 100.0f);
  if (UiUtilData* label = Util()->Get("parent/progressBG/progressTex"))
    label->SetText(std::string("<color=#A24F38>当前进度:</color><color=#FF312B>") + yuan +
                   "元</color>");
  if (UiUtilData* bar = Util()->Get("parent/progressBG/progress"))
    if (bar->Img) bar->Img->SetFillAmount(tjhc / kGoalFen);
}

// The withdraw button only answers with its click sound: the TJHC money is paid out by the
// server once the goal is reached, so there is nothing for the client to request here.
void TJHCView::Withdraw() {}

void TJHCView::Close() {
  UIManager::Inst()->HideView(UIPath::TJHCVIEW);
}

void TJHCViewController::Show() {
  AdMgr::SendType(sEventType::CheckTJHC);
  ControllerBase::Show();
  // The balance as the server holds it: money that came with a reward's chips is kept by the
  // server, and the client's copy of the player record may not have seen it yet.
  UserInfoJsonDic record(true);
  HttpManager::Inst()->Get(
      SAccount::Inst().postUserInfoWithDraw + record.jsonDataStr, false,
      [](const HttpCallBackArgs& args) {
        std::optional<UserInfoSheet> sheet = args.Json2TFirst<UserInfoSheet>();
        if (!sheet) return;
        Global::Inst()->userData.sUserData.TJHC = sheet->TJHC;
        if (auto* view = UIManager::Inst()->GetViewObject<TJHCView>(UIPath::TJHCVIEW))
          view->setProgress({});
      });
}

}  // namespace game
