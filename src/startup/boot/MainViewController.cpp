/*
 * Takes the player from the login screen to the loading of the scene "Game". EVENT_GAME_LOGINBTN
 * picks the path: the button is offered, or the stored login is sent without a press. The typed-id
 * and silent answers both end in HandleLoginAnswer, which stores the record, ids and clocks before
 * it decides whether to go on. The request callbacks are static and look the controller up through
 * UIManager, so a late answer holds no pointer to a controller that may be gone.
 */
#include "startup/boot/MainViewController.h"

#include "core/MessageManager.h"
#include "core/TimeUtil.h"
#include "net/ClientUserAndToken.h"
#include "net/HttpManager.h"
#include "net/NetFeedback.h"
#include "net/NetHooks.h"
#include "net/RequestWeb.h"
#include "net/SAccount.h"
#include "net/UserInfoJsonDic.h"
#include "net/WXLogin.h"
#include "platform/engine/Log.h"
#include "startup/boot/LoadingManager.h"
#include "state/Global.h"
#include "ui/GameViewTool.h"
#include "ui/UIManager.h"

namespace game {

namespace {

constexpr const char* kLoginButton = "WeinXInLogin";

}  // namespace

void MainViewController::InitChild() {
  if (UiUtilData* btn = Util()->Get(kLoginButton); btn && btn->Btn) {
    _loginBtn = btn->Btn;
    // The button is shown and hidden through this group's alpha, so a group is added when the
    // object has none.
    _loginGroup = btn->Get<platform::CanvasGroup>();
    if (!_loginGroup) _loginGroup = btn->Add<platform::CanvasGroup>();
  }
  MessageManager::Inst()->AddListener(
      EventMsgID::EVENT_GAME_LOGINBTN,
      MsgCallback::Bind<&MainViewController::RefreshLoginBTN>(this));
}

void MainViewController::OnDestroy() {
  MessageManager::Inst()->RemoveListener(
      EventMsgID::EVENT_GAME_LOGINBTN,
      MsgCallback::Bind<&MainViewController::RefreshLoginBTN>(this));
}

void MainViewController::SetButtonShown(bool shown) {
  if (_loginGroup) _loginGroup->SetAlpha(shown ? 1.f : 0.f);
}

void MainViewController::BindLoginClick() {
  // Both Show and RefreshLoginBTN come here; the flag lets only the first call with a button
  // register the click. Without a button the flag stays false.
  if (!_loginBtn || _clickBound) return;
  _clickBound = true;
  Util()
      ->Get(kLoginButton)
      ->AddButtonClick(platform::Delegate<void()>::Bind<&MainViewController::Login>(this));
}

void MainViewController::Show() {
  ControllerBase::Show();
  if (!Global::Inst()->IsInitAnimals) return;  // the boot's own opening: RefreshLoginBTN decides
  SetButtonShown(true);
  BindLoginClick();
  // A press of Login may have left the button switched off before the player went to the farm.
  if (_loginBtn) _loginBtn->SetInteractable(true);
}

void MainViewController::RefreshLoginBTN(const MsgArgs& args) {
  // A missing or non-boolean argument counts as "no stored ids": the player then gets a button to
  // press rather than a silent request.
  const bool noClientData = TryArgAs<bool>(args, 0).value_or(true);
  if (noClientData) {
    SetButtonShown(true);
    BindLoginClick();
    return;
  }
  SetButtonShown(false);
  UserInfoJsonDic record(true);
  HttpManager::Inst()->Get(SAccount::Inst().postUserInfo + record.jsonDataStr, false,
                           &MainViewController::InitGameConfigNoClientData, false,
                           &MainViewController::SilentLoginRefused);
}

void MainViewController::SilentLoginRefused(const HttpCallBackArgs&) {
  // The stored login no longer holds (the server forgot the player or the token), or its answer
  // cannot be read or never came: the player signs in with WeChat again instead of waiting at
  // an empty screen.
  HttpManager::Inst()->SetRetry(Global::Inst()->Retry);
  // Passing true takes the branch that shows and binds the button, so the refusal does not start
  // another silent request.
  if (auto* c = UIManager::Inst()->GetViewObject<MainViewController>(UIPath::MAINVIEW))
    c->RefreshLoginBTN({true});
  EnableLoginButton();
}

void MainViewController::Login() {
  Global* g = Global::Inst();
  if (g->IsInitAnimals && !g->IsNotHaveClientData()) {
    // Back from the farm with the login still held: the farm is loaded, the HUD reopens.
    UIManager::Inst()->ShowBaseView(UIPath::GAMEVIEW);
    return;
  }
  // Off while a login is under way, so that a second press cannot start another one. The failure
  // paths must call EnableLoginButton, or the player is stuck.
  if (_loginBtn) _loginBtn->SetInteractable(false);
  // With OpenIDFree off, or without an input field in the scene, the typed-id branch is skipped
  // and the press goes on to the WeChat login below.
  UiUtilData* openid = Global::Inst()->OpenIDFree ? Util()->Get("openid") : nullptr;
  if (openid && openid->IField) {
    UiUtilData* unionid = Util()->Get("unionid");
    // The typed ids stand in for WeChat's answer; the record writer escapes them.
    WXLoginInfoBD::openid = openid->IField->text();
    WXLoginInfoBD::unionid = unionid && unionid->IField ? unionid->IField->text() : std::string();
    // The record is given only a flag, so the typed ids reach it through WXLoginInfoBD and have to
    // be stored before it is built.
    UserInfoJsonDic record(false);
    HttpManager::Inst()->Get(SAccount::Inst().postUserInfoRegister + record.jsonDataStr, false,
                             &MainViewController::Cb, false,
                             [](const HttpCallBackArgs&) { EnableLoginButton(); });
    return;
  }
  WXLogin::Inst()->LoginWx();
}

void MainViewController::EnableLoginButton() {
  // Does nothing when the login view or its button does not exist, so callbacks may call it
  // without checking first.
  if (auto* c = UIManager::Inst()->GetViewObject<MainViewController>(UIPath::MAINVIEW))
    if (c->_loginBtn) c->_loginBtn->SetInteractable(true);
}

void MainViewController::InitGameConfigNoClientData(const HttpCallBackArgs& args) {
  HandleLoginAnswer(args, true);
}

void MainViewController::Cb(const HttpCallBackArgs& args) {
  HandleLoginAnswer(args, false);
}

void MainViewController::HandleLoginAnswer(const HttpCallBackArgs& args, bool silent) {
  Global* g = Global::Inst();
  if (silent) HttpManager::Inst()->SetRetry(g->Retry);  // the boot's budget of 99 ends here
  std::optional<UserInfoSheet> sheet = args.Json2TFirst<UserInfoSheet>();
  if (!sheet) {
    platform::Debug::LogError("login reply carries no player record");
    EnableLoginButton();
    return;
  }
  HttpManager::Inst()->SetNoticeOnFailure(false);  // signed in: the boot is over
  // The sheet is moved from here, so the code below reads the player through the reference into
  // userData.
  g->userData.sUserData = std::move(*sheet);
  const UserInfoSheet& user = g->userData.sUserData;
  // The account status is only remembered here: the ids, clocks and reward count below are stored
  // even for a stopped account, and the return comes after them.
  const bool stop = GameViewTool::Inst()->CheckUserStatus(user.status, user.popUpContent);
  NetHooks& hooks = NetHooks::Get();
  if (silent && hooks.preloadRewardVideo) hooks.preloadRewardVideo();
  ClientUserAndToken::SetUserID(user.UserID);
  ClientUserAndToken::SetTokenID(user.TokenID);
  g->SetAdSdkChannel();
  TimeUtil::TakePlayerStamps(user.ServerTime, user.LastLoginTime);
  g->rewardRedCount = user.RewardRedCount;
  if (stop) return;
  // Asked only after the ids of this answer are stored. If they still do not count as client data,
  // the typed-id login just gives the button back, while the silent one turns to WeChat.
  if (g->IsNotHaveClientData()) {
    if (!silent) return EnableLoginButton();
    platform::Debug::Log("无数据");
    WXLogin::Inst()->LoginWx();
    return;
  }
  if (hooks.setAdCustomData) hooks.setAdCustomData(user);
  RequestWeb::RequestInvite();
  LoadingManager::Inst()->LoadScene("Game");
}

}  // namespace game
