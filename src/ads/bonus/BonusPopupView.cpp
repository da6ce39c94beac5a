/*
 * Runs the shared life of the bonus popups: InitChild finds the panel and binds the buttons, Show
 * places the panel around the banner, and Hide puts it back after a delay. A granted video travels
 * from RewardBtn through AdMgr to OnReward and on to the virtual Granted, where a popup adds its
 * own effect. The flag open_ links Show and Hide, so that a delayed put-back from an earlier hide
 * cannot disturb a newer opening.
 */
#include "ads/bonus/BonusPopupView.h"

#include <string>

#include "ads/AdMgr.h"
#include "ads/AdSdkInit.h"
#include "ads/bonus/BonusHooks.h"
#include "core/Loom.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "state/Global.h"
#include "ui/ExtendUtil.h"
#include "ui/UILayer.h"
#include "ui/UIManager.h"

namespace game {

// ---- the common behaviour -------------------------------------------------------------------

void BonusPopupView::InitChild() {
  platform::GameObject* self = gameObject();
  if (platform::GameObject* node = self->FindChild("bg"))
    bg = dynamic_cast<platform::RectTransform*>(node->transform());
  else
    platform::Debug::LogError(std::string(Path()) + ": 缺少 bg");
  if (self->FindChild("bg/rewardBtn"))
    ExtendUtil::ButtonAction(self, "bg/rewardBtn",
                             UIAction::Bind<&BonusPopupView::RewardBtnClick>(this));
  else
    platform::Debug::LogError(std::string(Path()) + ": 缺少 bg/rewardBtn");
  if (self->FindChild("bg/Close"))
    ExtendUtil::ButtonAction(self, "bg/Close",
                             UIAction::Bind<&BonusPopupView::CloseBtnClick>(this));
  else
    platform::Debug::LogError(std::string(Path()) + ": 缺少 bg/Close");
}

void BonusPopupView::Show() {
  open_ = true;
  const int32_t offset = AdSdkInit::Inst()->PlayBannerAndInt();
  if (bg) {
    // Without a banner the panel is set to rest explicitly, which also undoes a banner shift left
    // by a hide whose put-back has not run yet.
    platform::Vector3 at = RestPosition();
    if (Global::Inst()->isHaveBanner) {
      at = bg->localPosition();
      // x and z stay as they are. The halving is done on integers before the sign changes: an
      // offset of 101 gives 50, so y becomes -50.
      at.y = static_cast<float>(-(offset / 2));
    }
    bg->SetLocalPosition(at);
  }
  ViewBase::Show();
}

void BonusPopupView::Hide() {
  // Must be cleared before putBack runs, or even the immediate call at the end would return
  // without moving the panel.
  open_ = false;
  ViewBase::Hide();
  if (Global::Inst()->isHaveBanner) AdSdkInit::Inst()->HideBanner(AdSdkInit::Inst()->hideCurrent);
  platform::Ref<BonusPopupView> self(this);
  auto putBack = [self](const std::any&) {
    // Opened again meanwhile: the new opening has placed the panel.
    if (!self || self->open_ || !self->bg) return;
    self->bg->SetLocalPosition(self->RestPosition());
  };
  // With no wait time the panel goes back in this same call, without going through the main-thread
  // queue.
  const float wait = HideDailyTime();
  if (wait > 0) {
    Loom::Initialize();
    Loom::QueueOnMainThread(putBack, {}, wait);
  } else {
    putBack({});
  }
}

bool BonusPopupView::RewardBtn() {
  platform::Ref<BonusPopupView> self(this);
  return AdMgr::PlayAD(Event(), VideoRewardCallBackType::Common,
                       [self](const RewardVideoCheckBack& record) {
                         if (self) self->OnReward(&record);
                       });
}

void BonusPopupView::CloseBtn() {
  HidePopup();
}

void BonusPopupView::HidePopup() {
  UIManager::Inst()->HideView(Path(), UILayer::MIDDLE_UI);
}

void BonusPopupView::OnReward(const RewardVideoCheckBack* record) {
  if (!record) return;
  Granted(*record);
}

// ---- the diamond offer ----------------------------------------------------------------------

const char* AddDiamondView::Path() const {
  return UIPath::ADDDIAMONDVIEW;
}

// ---- the crab offer -------------------------------------------------------------------------

const char* CrabAddRewardView::Path() const {
  return UIPath::CRABADDREWARDVIEW;
}

void CrabAddRewardView::Granted(const RewardVideoCheckBack&) {
  // The server counted this catch: so does the client, or the crab would come back for a
  // catch the server then refuses.
  int32_t& catchesLeft = Global::Inst()->userData.sUserData.DailyHTSYCount;
  // A count of 3 becomes 2, while 0 stays 0 and never turns negative.
  if (catchesLeft > 0) --catchesLeft;
  // This override replaces the base version, so it has to hide the popup itself.
  HidePopup();
  if (const auto& reset = BonusHooks::Get().crabResetPos) reset();
}

}  // namespace game
