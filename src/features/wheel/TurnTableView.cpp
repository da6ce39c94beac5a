/*
 * Runs the lucky wheel, from the spin button through a video ad to the reward. RotateFunction
 * plays the ad, its answer reaches RewardVideoCheckBackFun, which takes one spin off the count and
 * starts the wheel, and the stop calls ShowReward. Update turns the wheel only while it is not
 * idle. The remaining spins live in Global's user data, and the label and button are refreshed
 * from there.
 */
#include "features/wheel/TurnTableView.h"

#include <string>

#include "ads/AdMgr.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "session/GameManager.h"
#include "state/Global.h"
#include "ui/GameViewTool.h"
#include "ui/UILayer.h"
#include "ui/UIManager.h"

namespace game {

void TurnTableView::InitChild() {
  if (UiUtilData* close = Util()->Get("parent/Close")) {
    close->AddButtonClick(platform::Delegate<void()>::Bind<&TurnTableView::Close>(this));
    closeBtn = close->Btn;
  }
  if (UiUtilData* rotate = Util()->Get("parent/StartRotate")) {
    rotate->AddButtonClick(platform::Delegate<void()>::Bind<&TurnTableView::RotateFunction>(this));
    rotateBtn = rotate->Btn;
  }
  if (UiUtilData* times = Util()->Get("parent/StartRotate/Times")) luckyWheelTimes = times->Text;
  // Without a wheel node the TurnTable is still made: it skips the drawing but keeps its timing,
  // so the reward is still shown at the stop.
  platform::Transform* node = nullptr;
  if (UiUtilData* wheel = Util()->Get("parent/title/TurnTable"); wheel && wheel->Go)
    node = wheel->Go->transform();
  turnTableTrans = platform::Ref<platform::Transform>(node);
  turnTable = std::make_unique<TurnTable>(node);
  ShowLuckyWheelCount();
  DisEnableBtn();
}

void TurnTableView::Update() {
  if (turnTable && turnTable->turnTable.CurState() != TurnTableObj::State::None)
    turnTable->turnTable.Rotate(platform::Time::deltaTime());
}

void TurnTableView::Show() {
  ViewBase::Show();
  // The count is shared state and may have changed while the view was hidden, so the label and
  // button are brought up to date on each showing.
  RefreshLeftTimes();
}

void TurnTableView::ShowLuckyWheelCount() {
  if (luckyWheelTimes)
    luckyWheelTimes->SetText(kTimesFormat +
                             std::to_string(Global::Inst()->userData.sUserData.LuckyWheelCount));
}

// Returns true when no spins are left, switching the button off as it does so. It never switches
// the button on; RefreshLeftTimes does that when this returns false.
bool TurnTableView::DisEnableBtn() {
  if (Global::Inst()->userData.sUserData.LuckyWheelCount > 0) return false;
  if (rotateBtn) rotateBtn->SetInteractable(false);
  return true;
}

void TurnTableView::RefreshLeftTimes() {
  ShowLuckyWheelCount();
  if (!DisEnableBtn() && rotateBtn) rotateBtn->SetInteractable(true);
}

void TurnTableView::RotateFunction() {
  if (!turnTable || turnTable->turnTable.CurState() != TurnTableObj::State::None) return;
  // Checks the current count again, as the button may still reflect an older one.
  if (DisEnableBtn()) return;
  platform::Ref<TurnTableView> self(this);
  // Nothing is deducted here. The count drops only when an answer arrives, so an ad that brings
  // none costs no spin.
  AdMgr::PlayAD(sEventType::LuckyWheel, VideoRewardCallBackType::LuckyWheel,
                [self](const RewardVideoCheckBack& answer) {
                  if (self) self->RewardVideoCheckBackFun(answer);
                });
}

void TurnTableView::RewardVideoCheckBackFun(const RewardVideoCheckBack& answer) {
  // A second answer while the wheel turns would be lost with its prize: only an idle wheel
  // takes one.
  if (!turnTable || turnTable->turnTable.CurState() != TurnTableObj::State::None) return;
  // Closing is blocked until ShowReward, because hiding the view resets the wheel and drops the
  // handler that would show the prize.
  if (closeBtn) closeBtn->SetInteractable(false);
  turnTable->rewardVideoCheckBackData = answer;
  platform::Ref<TurnTableView> self(this);
  turnTable->CompleteFun = [self](const RewardVideoCheckBack& a) {
    if (self) self->ShowReward(a);
  };
  // Refreshing right after the deduction updates the label and, when the count goes from 1 to 0,
  // disables the spin button while the wheel is still turning.
  Global::Inst()->userData.sUserData.LuckyWheelCount -= 1;
  RefreshLeftTimes();
  // The answer and CompleteFun must be in place by now, since the stop handler reads both. The
  // prize is already decided, and the wheel only turns to match it: 60 diamonds go to sector 2.
  turnTable->StartMove(LuckyWheelSector(answer), kSectors, kSpread);
}

void TurnTableView::ShowReward(const RewardVideoCheckBack& answer) {
  if (closeBtn) closeBtn->SetInteractable(true);
  GameViewTool::Inst()->ShowReward(answer, RewardType::VideoRewardData);
}

void TurnTableView::Close() {
  GameManager* gm = GameManager::Inst();
  // While isOpen is false and QueryTimes is above 0, closing opens the daily reward view and does
  // not hide this one. The flag is set only after the test, so the next close takes the hiding
  // branch.
  if (gm->isOpen || Global::Inst()->userData.sUserData.QueryTimes <= 0)
    UIManager::Inst()->HideView(UIPath::TURNTABLEVIEW);
  else
    GameViewTool::Inst()->ShowDailyRewardView();
  gm->isOpen = true;
}

void TurnTableView::Hide() {
  ViewBase::Hide();
  // Leaves the wheel idle at angle 0, so the next showing can accept a spin at once.
  if (turnTable) turnTable->ResetTurnTableObjRotate();
}

}  // namespace game
