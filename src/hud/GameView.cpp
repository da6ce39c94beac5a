/*
 * Fills and wires the main HUD, then keeps its numbers in step with the player data. InitChild
 * looks up the child widgets, binds the buttons and registers RefreshData with GameManager and two
 * handlers with MessageManager; OnDestroy takes the same three registrations back. RefreshData
 * ignores its arguments and reads shared state from Global, so that state must be updated before a
 * refresh is sent. The button handlers open other views and leave the HUD's own fields alone.
 */
#include "hud/GameView.h"

#include <string>

#include "farm/FactoryManager.h"
#include "farm/select/AnimalBaseView.h"
#include "hud/WelcomeBackStrip.h"
#include "net/HttpManager.h"
#include "net/WXLogin.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Canvas.h"
#include "session/GameManager.h"
#include "session/Utils.h"
#include "state/Global.h"
#include "ui/ExtendUtil.h"
#include "ui/GameViewTool.h"
#include "ui/TipMsg.h"
#include "ui/UIAniTools.h"
#include "ui/UILayer.h"
#include "ui/UIManager.h"

namespace game {

namespace {

// Gives null when the path has no entry or the entry has no object, so a layout lacking one of
// these nodes passes a null anchor on instead of crashing here.
platform::Transform* Node(UiUtil* util, std::string_view path) {
  UiUtilData* data = util->Get(path);
  return data && data->Go ? data->Go->transform() : nullptr;
}

}  // namespace

void GameView::InitChild() {
  // The same call that InviteFun repeats while isReady is false, made here ahead of the first
  // press.
  HttpManager::Inst()->StartInitErWeiMa();
  // Without this panel animalBaseView_ stays null, which SetBtnActive checks before touching it.
  if (platform::GameObject* panel = gameObject()->FindChild("AnimalBaseView"))
    animalBaseView_ = AnimalBaseView::AttachTo(panel);
  WelcomeBackStrip::AttachTo(gameObject());

  UiUtil* util = Util();
  platform::GameObject* view = gameObject();
  exp_ = view->RequireChildComponent<platform::Text>("userData/exp/expTex");
  expImg_ = view->RequireChildComponent<platform::Image>("userData/exp/icon");
  level_ = view->RequireChildComponent<platform::Text>("userData/exp/level");
  levelSlider_ = view->RequireChildComponent<platform::Image>("userData/exp/levelSlider/value");
  coin_ = view->RequireChildComponent<platform::Text>("userData/coin/coinTex");
  red_ = view->RequireChildComponent<platform::Text>("userData/red/redTex");
  redBtn_ = view->RequireChildComponent<platform::Button>("userData/red/redBtn");
  inviteBtn_ = view->RequireChildComponent<platform::Button>("InviteBtn");
  recoredBtn_ = view->RequireChildComponent<platform::Button>("recordBtn");
  tjhcBtn_ = view->RequireChildComponent<platform::Button>("tjhcBtn");

  ExtendUtil::ButtonAction(gameObject(), "userData/coin/coinBtn",
                           UIAction::Bind<&GameView::OpenAddDiamond>(this));
  ExtendUtil::ButtonAction(redBtn_.get(), UIAction::Bind<&GameView::OpenCollectMoney>(this));
  ExtendUtil::ButtonAction(inviteBtn_.get(), UIAction::Bind<&GameView::InviteFun>(this));
  ExtendUtil::ButtonAction(recoredBtn_.get(), UIAction::Bind<&GameView::RecoredFun>(this));
  ExtendUtil::ButtonAction(tjhcBtn_.get(), UIAction::Bind<&GameView::OpenTjhc>(this));
  ExtendUtil::ButtonAction(gameObject(), "AddRedCoinBtn",
                           UIAction::Bind<&GameView::AddRedCoin>(this));
  // Shown for the value 1 alone. This is decided once, when the view is set up; RefreshData does
  // not look at it again.
  if (tjhcBtn_)
    tjhcBtn_->gameObject()->SetActive(Global::Inst()->userData.sUserData.checkJbpTjhcShowUser == 1);
  if (level_) level_->SetText(std::to_string(Global::Inst()->userData.level));

  // These three registrations hold a bound `this`, so every one added here needs its counterpart
  // in OnDestroy.
  GameManager::Inst()->RegisterRefreshUserDataFun(RefreshData::Bind<&GameView::RefreshData>(this));
  MessageManager::Inst()->AddListener(EventMsgID::EVENT_GAME_SETACTIVEGETBTN,
                                      MsgCallback::Bind<&GameView::SetBtnActive>(this));
  MessageManager::Inst()->AddListener(EventMsgID::EVENT_GAME_GET_red,
                                      MsgCallback::Bind<&GameView::RedBtnDoScale>(this));
  // The arguments are positional: coupons, diamonds, experience, chips, TJHC. Swapping two nodes
  // would compile and silently exchange their anchors.
  UIAniTools::Inst()->SetR_D_E_Position(
      Node(util, "userData/red/redPos"), Node(util, "userData/coin/diamondPos"),
      Node(util, "userData/exp/icon/expPos"), Node(util, "ChipBtn"), Node(util, "tjhcBtn"));
}

// Each removal binds the same method and object as the registration did. One left behind would
// call into a destroyed view at the next refresh or message. GameManager may already be gone at
// teardown, hence the Exists test before Inst.
void GameView::OnDestroy() {
  if (GameManager::Exists())
    GameManager::Inst()->RemoveRefreshUserDataFun(RefreshData::Bind<&GameView::RefreshData>(this));
  MessageManager::Inst()->RemoveListener(EventMsgID::EVENT_GAME_SETACTIVEGETBTN,
                                         MsgCallback::Bind<&GameView::SetBtnActive>(this));
  MessageManager::Inst()->RemoveListener(EventMsgID::EVENT_GAME_GET_red,
                                         MsgCallback::Bind<&GameView::RedBtnDoScale>(this));
}

// Asks for a player-data refresh on each showing, because the counts may have changed while the
// HUD was hidden. The base class shows the view first.
void GameView::Show() {
  ViewBase::Show();
  MessageManager::Inst()->DispatchMsg(EventMsgID::EVENT_GAME_REFREUSERDATA, {});
}

void GameView::Hide() {
  ViewBase::Hide();
}

// The three counts come from sUserData, the level from userData itself and the bar's fill from
// GameManager::GetExp. Each widget is tested, so a missing one loses its own value and the others
// are still drawn.
void GameView::RefreshData(const MsgArgs&) {
  const UserInfoSheet& user = Global::Inst()->userData.sUserData;
  if (exp_) exp_->SetText(std::to_string(user.Exp));
  if (coin_) coin_->SetText(std::to_string(user.Diamond));
  // The coupon count itself, not its worth in money.
  if (red_) red_->SetText(std::to_string(user.Red));
  const float fill = GameManager::Inst()->GetExp();
  if (levelSlider_) levelSlider_->SetFillAmount(fill);
  const int32_t level = Global::Inst()->userData.level;
  if (level_) level_->SetText(std::to_string(level));
  // The farm may not exist when a refresh arrives, so its manager is tested before it is told.
  if (FactoryManager* farm = FactoryManager::Inst()) farm->DispatchAniFun();
  ShowLevelTip();
}

// Runs at the end of every refresh, so the Level_5 and Level_10 flags are what keep a tip from
// repeating; this method reads them but does not set them. The level must match exactly: at level
// 5 with Level_5 at 0 the tip shows, while at level 6 nothing happens even if Level_5 is still 0.
// The save comes after the tip, so it includes what the tip call changed.
void GameView::ShowLevelTip() {
  const UserData& data = Global::Inst()->userData;
  const bool five = data.level == 5 && data.cUserData.Level_5 == 0;
  const bool ten = data.level == 10 && data.cUserData.Level_10 == 0;
  if (!five && !ten) return;
  GameManager::Inst()->ShowLevelGuideTip();
  Fram::Utils::SaveLocalGameData();
}

// Hides the panel through its CanvasGroup and leaves the object active. An empty message, or a
// first argument that is not a bool, counts as false and hides it.
void GameView::SetBtnActive(const MsgArgs& args) {
  if (!animalBaseView_) return;
  auto* group = animalBaseView_->gameObject()->GetComponent<platform::CanvasGroup>();
  if (!group) return;
  const bool on = !args.empty() && TryArgAs<bool>(args, 0).value_or(false);
  group->SetAlpha(on ? 1.f : 0.f);
  group->SetInteractable(on);
  // An invisible group would still catch touches meant for what lies behind it, so raycasts are
  // switched along with the alpha.
  group->blocksRaycasts = on;
}

// Reacts only to a first argument of true. A message that comes during a pulse kills the running
// tween and resets the scale first; otherwise the new tween would take a half-grown size as its
// rest size and end there. Six loops of one second make 6 seconds in all.
void GameView::RedBtnDoScale(const MsgArgs& args) {
  if (args.empty() || !TryArgAs<bool>(args, 0).value_or(false) || !redBtn_) return;
  platform::Transform* t = redBtn_->transform();
  platform::Tweens::Kill(t);
  t->SetLocalScale({1, 1, 1});
  // Three pulses up and down, ending at the rest size.
  platform::Tweens::DOScale(t, 1.2f, 1.f).SetLoops(6, platform::LoopType::Yoyo);
}

// With cShareOpen at 0 the button leads to the share picture, which needs isReady; with any other
// value it opens the invite reward view with the number of invited users.
void GameView::InviteFun() {
  if (Global::Inst()->gameConfig.cShareOpen == 0) {
    if (Global::Inst()->isReady) {
      WXLogin* login = WXLogin::Inst();
      UIManager::Inst()->ShowViewWithListener(
          UIPath::SHAREIMGPANELVIEW, EventMsgID::EVENT_GAME_InitShareImg,
          {login->GetHeadImg(), login->GetEWMImg(), login->GetWxNickName()});
    } else {
      GameViewTool::Inst()->ShowTip(TipMsg::shareNotReady);
      // Starts the preparation again, so that a later press can find isReady set. This press ends
      // with the tip.
      HttpManager::Inst()->StartInitErWeiMa();
    }
    return;
  }
  UIManager::Inst()->ShowViewWithListener(UIPath::INVITEREWARDVIEW,
                                          EventMsgID::EVENT_GAME_INVITEREWARD,
                                          {Global::Inst()->userData.sUserData.ShareUserCount});
}

void GameView::RecoredFun() {
  UIManager::Inst()->ShowMidView(UIPath::FULLSERVERSRECORDINGVIEW);
}

void GameView::OpenAddDiamond() {
  UIManager::Inst()->ShowMidView(UIPath::ADDDIAMONDVIEW);
}

void GameView::OpenCollectMoney() {
  UIManager::Inst()->ShowMidView(UIPath::COLLECTMONEYVIEW);
}

void GameView::OpenTjhc() {
  UIManager::Inst()->ShowMidView(UIPath::TJHCVIEW);
}

}  // namespace game
