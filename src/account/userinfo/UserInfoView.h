// "UI/MIDDLE_UI/UserInfoView": the player panel opened from the HUD's level area with
// EVENT_GAME_GETUSERICON and [head texture, nickname]. Shows the player's data, keeps the music
// and sound switches (stored under "musicOn" and "soundOn") and the policy web pages.
#pragma once

#include <memory>

#include "core/MessageSystem.h"
#include "net/Sprite.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "startup/screens/UserInfoWebView.h"
#include "ui/ControllerBase.h"
#include "ui/ViewBase.h"

namespace game {

class UserInfoView final : public ViewBase {
 public:
  static constexpr float kKnobOnX = 67.5f;
  static constexpr float kKnobTravel = 135.0f;
  static constexpr float kKnobSeconds = 0.5f;

  UserInfoView() = default;
  UserInfoView(const UserInfoView& o) : ViewBase(o) {}

  // Redraws level, id and coupons from the player record.
  void InitData(const MsgArgs& args);
  void RefreshUserInfo(const MsgArgs& args);
  // Places a knob for a switch state at once.
  static void InitMusicAndSound(platform::Image* knob, bool isOn);
  // Slides a knob from the old state's side to the other and flips its picture.
  static void AniBtn(platform::Image* knob, bool isOn);
  void OpenCloseMusic();
  void OpenCloseSound();
  void ChangeWeb(float value);
  void OpenPrivacyPolicy();
  void UserAgreement();
  void CloseWeb();
  void RedFun();
  void SharePanel();
  void Close();

  platform::Ref<platform::RawImage> headImage;
  Sprite headSprite;  // the whole head texture, pivot at its lower left corner
  platform::Ref<platform::Text> texName;
  platform::Ref<platform::Text> levelTex;
  platform::Ref<platform::Text> idTex;
  platform::Ref<platform::Text> redTex;
  platform::Ref<platform::Text> rmbTex;
  platform::Ref<platform::Image> musicRawImage;
  platform::Ref<platform::Image> soundRawImage;
  platform::Ref<platform::CanvasGroup> web;
  platform::Ref<UserInfoWebView> webView;
  platform::Ref<platform::GameObject> closeWeb;

 protected:
  void InitChild() override;
  void OnDestroy() override;

 private:
  void MusicBtn();
  void SoundBtn();
  void ShowWeb(const char* name, const std::string& address);
};

class UserInfoViewController final : public ControllerBase {
 public:
  UserInfoViewController() = default;
  UserInfoViewController(const UserInfoViewController& o) : ControllerBase(o) {}

 protected:
  void InitChild() override {}
};

}  // namespace game
