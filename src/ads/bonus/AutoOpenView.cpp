/*
 * Connects the popup's two buttons to the ad flow. A click on the video button runs through ADBtn
 * to AdMgr, whose reward callback comes back to OnReward, while the close button goes to Close.
 * Both paths end in HidePopup, which asks the view manager to hide the view.
 */
#include "ads/bonus/AutoOpenView.h"

#include "ads/AdMgr.h"
#include "ads/AdSdkInit.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "ui/ExtendUtil.h"
#include "ui/UILayer.h"
#include "ui/UIManager.h"

namespace game {

void AutoOpenView::InitChild() {
  platform::GameObject* self = gameObject();
  if (self->FindChild("bg/ADBtn"))
    ExtendUtil::ButtonAction(self, "bg/ADBtn", UIAction::Bind<&AutoOpenView::ADBtnClick>(this));
  else
    platform::Debug::LogError("AutoOpenView: 缺少 bg/ADBtn");
  if (self->FindChild("bg/close"))
    ExtendUtil::ButtonAction(self, "bg/close", UIAction::Bind<&AutoOpenView::Close>(this));
  else
    platform::Debug::LogError("AutoOpenView: 缺少 bg/close");
}

bool AutoOpenView::ADBtn() {
  // The reward comes back later, so the callback holds a Ref and tests it first; a view that is
  // gone by then is skipped.
  platform::Ref<AutoOpenView> self(this);
  return AdMgr::PlayAD(sEventType::AutoPopUpWin, VideoRewardCallBackType::Common,
                       [self](const RewardVideoCheckBack& record) {
                         if (self) self->OnReward(&record);
                       });
}

void AutoOpenView::Close() {
  HidePopup();
  AdSdkInit::Inst()->PlayADQuanpin();
}

void AutoOpenView::HidePopup() {
  UIManager::Inst()->HideTop_Up_View(UIPath::AUTOOPENVIEW);
}

void AutoOpenView::OnReward(const RewardVideoCheckBack* record) {
  if (record) HidePopup();
}

}  // namespace game
