/*
 * Binds a player panel to the global player record, the sound settings and the web pages.
 * InitChild gathers the widgets, registers for the head-image event and the user-data refresh,
 * draws the present state and wires the buttons. From then on InitData redraws the numbers,
 * RefreshUserInfo the picture and name, and each switch slides its knob, flips the flag in Global,
 * saves it and applies it to the audio. The web pages lie on a canvas group that ChangeWeb shows
 * or hides without touching the rest of the panel.
 */
#include "account/userinfo/UserInfoView.h"

#include <string>

#include "core/AudioManager.h"
#include "core/MessageManager.h"
#include "data/DataManager.h"
#include "net/WXLogin.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/image/Texture2D.h"
#include "platform/tween/Tweens.h"
#include "session/GameManager.h"
#include "session/Utils.h"
#include "state/Global.h"
#include "ui/ExtendUtil.h"
#include "ui/UILayer.h"
#include "ui/UIManager.h"

namespace game {

namespace {

// Sprite names for a switch: the first is shown while it is on, the second while it is off.
constexpr const char* kOnSprite = "Kai";
constexpr const char* kOffSprite = "Guan";

}  // namespace

void UserInfoView::InitChild() {
  UiUtil* util = Util();
  platform::GameObject* view = gameObject();
  headImage =
      view->RequireChildComponent<platform::RawImage>("parent/user/info/iconbg/icon/headIcon");
  texName = view->RequireChildComponent<platform::Text>("parent/user/info/name");
  levelTex = view->RequireChildComponent<platform::Text>("parent/user/info/level");
  idTex = view->RequireChildComponent<platform::Text>("parent/user/info/id");
  redTex = view->RequireChildComponent<platform::Text>("parent/user/red/redBg/redTex");
  rmbTex = view->RequireChildComponent<platform::Text>("parent/user/red/RMB");
  musicRawImage = view->RequireChildComponent<platform::Image>("parent/MusicBtn/Image");
  soundRawImage = view->RequireChildComponent<platform::Image>("parent/SoundBtn/Image");
  // The web panel's two components are added if the object lacks them. If the panel itself is
  // missing, both references stay empty and ChangeWeb and ShowWeb skip them.
  if (UiUtilData* panel = util->Get("Description"); panel && panel->Go) {
    auto* group = panel->Go->GetOrAddComponent<platform::CanvasGroup>();
    web = platform::Ref<platform::CanvasGroup>(group);
    auto* page = panel->Go->GetOrAddComponent<UserInfoWebView>();
    webView = platform::Ref<UserInfoWebView>(page);
  }
  if (UiUtilData* close = util->Get("Description/closeWeb")) closeWeb = close->Go;

  MessageManager::Inst()->AddListener(EventMsgID::EVENT_GAME_GETUSERICON,
                                      MsgCallback::Bind<&UserInfoView::RefreshUserInfo>(this));
  // The game manager lives for the whole game scene; a panel made without one (a bare UI)
  // only redraws when opened.
  if (GameManager::Exists())
    GameManager::Inst()->RegisterRefreshUserDataFun(
        RefreshData::Bind<&UserInfoView::InitData>(this));

  const Global& g = *Global::Inst();
  // The knobs are placed without animation, so the panel opens already matching the stored flags.
  InitMusicAndSound(musicRawImage.get(), g.musicOn);
  InitMusicAndSound(soundRawImage.get(), g.soundOn);
  // InitData ignores its argument and reads Global, so an empty list is enough here; the parameter
  // is there to fit the refresh callback's signature.
  InitData({});

  using Action = platform::Delegate<void()>;
  const std::pair<const char*, Action> buttons[] = {
      {"parent/user/red/redBtn", Action::Bind<&UserInfoView::RedFun>(this)},
      {"parent/shara/WXBtn", Action::Bind<&UserInfoView::SharePanel>(this)},
      {"parent/MusicBtn", Action::Bind<&UserInfoView::MusicBtn>(this)},
      {"parent/SoundBtn", Action::Bind<&UserInfoView::SoundBtn>(this)},
      {"parent/BottomPanel/PrivacyPolicy", Action::Bind<&UserInfoView::OpenPrivacyPolicy>(this)},
      {"parent/BottomPanel/UserAgreement", Action::Bind<&UserInfoView::UserAgreement>(this)},
      {"Description/closeWeb", Action::Bind<&UserInfoView::CloseWeb>(this)},
      {"parent/Close", Action::Bind<&UserInfoView::Close>(this)},
  };
  // A button whose path is not found is left unwired and the others still work.
  for (const auto& [path, action] : buttons)
    if (UiUtilData* btn = util->Get(path)) btn->AddButtonClick(action);
  if (UiUtilData* version = util->Get("parent/BottomPanel/Version/V_Tex"))
    version->SetText("V" + platform::Application::version());
  // The web panel starts transparent and lets taps through to the buttons until ShowWeb raises it.
  ChangeWeb(0);
}

void UserInfoView::OnDestroy() {
  MessageManager::Inst()->RemoveListener(EventMsgID::EVENT_GAME_GETUSERICON,
                                         MsgCallback::Bind<&UserInfoView::RefreshUserInfo>(this));
  // The refresh callback was registered only if a manager existed, and the manager may be absent
  // now, so its existence is checked again. The binding must name the same method and object as in
  // InitChild.
  if (GameManager::Exists())
    GameManager::Inst()->RemoveRefreshUserDataFun(RefreshData::Bind<&UserInfoView::InitData>(this));
}

void UserInfoView::InitData(const MsgArgs&) {
  const UserData& user = Global::Inst()->userData;
  if (levelTex) levelTex->SetText("LV." + std::to_string(user.level));
  if (idTex) idTex->SetText(user.sUserData.UserID);
  if (redTex) redTex->SetText(std::to_string(user.sUserData.Red));
  // The same Red count is shown twice: as the plain number above and as the money text that
  // ToMoney makes of it here.
  if (rmbTex) rmbTex->SetText(ExtendUtil::ToMoney(user.sUserData.Red, false, 10000));
}

void UserInfoView::RefreshUserInfo(const MsgArgs& args) {
  // Picture and name are handled separately: a missing or null texture keeps the old picture while
  // the name is still updated, and the other way round.
  if (const auto* texture = ArgPtr<std::shared_ptr<platform::Texture2D>>(args, 0);
      texture && *texture) {
    // The same head image at every opening is registered once.
    if (headSprite.texture != *texture) headSprite = Fram::Utils::MakeSprite(*texture);
    if (headImage) Fram::Utils::ShowPicture(headImage.get(), headSprite);
  }
  if (const auto* name = ArgPtr<std::string>(args, 1); name && texName) texName->SetText(*name);
}

// Sets the picture and the x position from the state itself, not from where the knob stands: x is
// 67.5 for on and -67.5 for off, with y and z kept. Calling it repeatedly gives the same result.
void UserInfoView::InitMusicAndSound(platform::Image* knob, bool isOn) {
  if (!knob) return;
  knob->SetSprite(isOn ? kOnSprite : kOffSprite);
  platform::Transform* t = knob->transform();
  platform::Vector3 p = t->localPosition();
  p.x = isOn ? kKnobOnX : -kKnobOnX;
  t->SetLocalPosition(p);
}

// isOn is the state before the switch flips, so both the direction and the picture are those of
// the opposite state. A knob that is on at 67.5 slides by -135 to -67.5 and takes the off picture;
// one at -67.5 goes back to 67.5.
void UserInfoView::AniBtn(platform::Image* knob, bool isOn) {
  if (!knob) return;
  platform::Transform* t = knob->transform();
  const float to = t->localPosition().x + (isOn ? -kKnobTravel : kKnobTravel);
  platform::Tweens::DOLocalMoveX(t, to, kKnobSeconds);
  knob->SetSprite(isOn ? kOffSprite : kOnSprite);
}

void UserInfoView::MusicBtn() {
  // The animation must come first, because it needs the old value and OpenCloseMusic flips the
  // flag.
  AniBtn(musicRawImage.get(), Global::Inst()->musicOn);
  OpenCloseMusic();
}

void UserInfoView::SoundBtn() {
  // Same order as for the music: slide from the old state, then flip it.
  AniBtn(soundRawImage.get(), Global::Inst()->soundOn);
  OpenCloseSound();
}

void UserInfoView::OpenCloseMusic() {
  Global& g = *Global::Inst();
  g.musicOn = !g.musicOn;
  // The setting is stored as 1 or 0 right at the toggle, not when the panel closes.
  DataManager::Inst()->SaveIntValue("musicOn", g.musicOn ? 1 : 0);
  if (g.musicOn)
    AudioManager::Inst()->PlayBG(BGAudio::BGM);
  else
    AudioManager::Inst()->StopBG(BGAudio::BGM);
}

void UserInfoView::OpenCloseSound() {
  Global& g = *Global::Inst();
  g.soundOn = !g.soundOn;
  DataManager::Inst()->SaveIntValue("soundOn", g.soundOn ? 1 : 0);
  // Sound effects are switched through the default volume, 1 or 0, whereas the music switch starts
  // and stops the background track.
  AudioManager::Inst()->defaultVolume = g.soundOn ? 1.f : 0.f;
}

void UserInfoView::ChangeWeb(float value) {
  // Only a value of exactly 1 makes the panel usable. The value is also the alpha, so 0.5 would
  // show it half transparent but without input or close button.
  const bool on = value == 1;
  if (closeWeb) closeWeb->SetActive(on);
  if (auto* group = web.get()) {
    group->SetAlpha(value);
    group->SetInteractable(on);
    // While this is off the transparent panel does not catch the taps meant for the buttons below
    // it.
    group->blocksRaycasts = on;
  }
}

void UserInfoView::ShowWeb(const char* name, const std::string& address) {
  platform::Debug::Log(name);
  // The group is raised before the page is requested, and the name passed in is used only for the
  // log.
  ChangeWeb(1);
  if (webView) webView->ShowPage(address);
}

void UserInfoView::OpenPrivacyPolicy() {
  ShowWeb("隐私政策", UserInfoWebView::url());
}
// The agreement has a page of its own: the player reads what the button names.
void UserInfoView::UserAgreement() {
  ShowWeb("用户协议", UserInfoWebView::agreementUrl());
}

void UserInfoView::CloseWeb() {
  // Hides the group first, then lets the web component close its page.
  ChangeWeb(0);
  if (webView) webView->Close();
}

void UserInfoView::RedFun() {
  UIManager::Inst()->ShowMidView(UIPath::COLLECTMONEYVIEW);
}

void UserInfoView::SharePanel() {
  WXLogin* login = WXLogin::Inst();
  // The receiver gets the arguments by position: head image, the image from GetEWMImg, then
  // nickname. Keep this order.
  UIManager::Inst()->ShowViewWithListener(
      UIPath::SHAREIMGPANELVIEW, EventMsgID::EVENT_GAME_InitShareImg,
      {login->GetHeadImg(), login->GetEWMImg(), login->GetWxNickName()});
}

void UserInfoView::Close() {
  UIManager::Inst()->HideView(UIPath::USERINFOVIEW);
}

}  // namespace game
