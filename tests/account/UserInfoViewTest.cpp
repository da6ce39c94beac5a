// The player panel: its data, the head picture and nickname, the music and sound switches
// (stored and applied to the audio) and the policy web page panel.
#include <gtest/gtest.h>

#include <memory>

#include "../ui/UiGameFixture.h"
#include "account/userinfo/UserInfoView.h"
#include "core/AudioManager.h"
#include "launch/NoticeViewBindings.h"
#include "platform/engine/Application.h"
#include "platform/image/Texture2D.h"
#include "platform/ui/Canvas.h"
#include "support/DrawnPixels.h"

using namespace game;
using platform::GameObject;

namespace {

// Opens the player panel over known user data. Open has to run before Node, TextOf or Knob,
// because these go through root, which is null until then.
class UserInfoViewTest : public ui_test::UiGameTest {
 protected:
  void SetUp() override {
    UiGameTest::SetUp();
    // After the process reset: the views' declarations and hooks, then the binding scan.
    RegisterNoticeViews();
    game::InitCustomAttributes().Init();
    audio = AudioManager::Inst();
    audio->Init();
    Global& g = *Global::Inst();
    g.userData.level = 7;
    g.userData.sUserData.UserID = "100234";
    // Red is shown twice in the panel, as the raw count and divided by 10000: 15000 appears as
    // "15000" and as "1.5".
    g.userData.sUserData.Red = 15000;
  }

  // Shows the panel with the picture and nickname as event arguments, then finds its object in the
  // middle layer and stores it in root and view. It returns void because the ASSERT macros require
  // that.
  void Open() {
    // The WeChat head picture: orange, as the stored file would hold it.
    auto head = std::make_shared<platform::Texture2D>(64, 32);
    head->SetName("WxHeadImg");
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 64; ++x) head->SetPixel(x, y, {250, 140, 20, 255});
    ui->ShowViewWithListener(UIPath::USERINFOVIEW, EventMsgID::EVENT_GAME_GETUSERICON,
                             {head, std::string("小明")});
    Seconds(0.5f);
    GameObject* layer = Layer(UILayer::MIDDLE_UI);
    for (const auto& child : layer->children())
      if (child->name() == "UserInfoView") root = child.get();
    ASSERT_NE(root, nullptr);
    view = root->GetComponent<UserInfoView>();
    ASSERT_NE(view, nullptr);
  }
  GameObject* Node(const std::string& path) { return root->FindChild(path); }
  std::string TextOf(const std::string& path) {
    GameObject* node = Node(path);
    auto* text = node ? node->GetComponent<platform::Text>() : nullptr;
    return text ? text->text() : "<none>";
  }
  // Returns the image that slides inside a switch button. There is no null check, so the button
  // name has to exist in the panel.
  platform::Image* Knob(const std::string& button) {
    return Node("parent/" + button + "/Image")->GetComponent<platform::Image>();
  }

  AudioManager* audio = nullptr;
  // Borrowed pointers: the layer's child list holds the object, and the component belongs to that
  // object.
  GameObject* root = nullptr;
  UserInfoView* view = nullptr;
};

TEST_F(UserInfoViewTest, ShowsThePlayersDataHeadPictureAndNickname) {
  testing_support::DrawnPixels screen;
  Open();
  EXPECT_EQ(TextOf("parent/user/info/level"), "LV.7");
  EXPECT_EQ(TextOf("parent/user/info/id"), "100234");
  EXPECT_EQ(TextOf("parent/user/red/redBg/redTex"), "15000");
  EXPECT_EQ(TextOf("parent/user/red/RMB"), "1.5");
  EXPECT_EQ(TextOf("parent/user/info/name"), "小明");
  EXPECT_EQ(TextOf("parent/BottomPanel/Version/V_Tex"), "V" + platform::Application::version());
  // The head picture is drawn in its frame: the player's orange picture, not a blank box.
  EXPECT_GT(screen.Of(view->headImage->rectTransform()).Share({250, 140, 20}), 0.9);
  // The sprite must cover the whole texture. Its sides differ, 64 by 32, so a swapped width and
  // height would fail.
  EXPECT_EQ(view->headSprite.rect.width, 64);
  EXPECT_EQ(view->headSprite.rect.height, 32);
  EXPECT_EQ(view->headSprite.pivot.x, 0);
  EXPECT_EQ(view->headSprite.pivot.y, 0);

  // Calls InitData on the open view to show that it reads the global data again: 2500 / 10000
  // gives "0.25", with both decimals kept.
  Global::Inst()->userData.sUserData.Red = 2500;
  view->InitData({});
  EXPECT_EQ(TextOf("parent/user/red/RMB"), "0.25");
}

TEST_F(UserInfoViewTest, TheKnobsStartFromTheStoredSwitches) {
  // Set before Open, because the knobs take their state when the panel opens. Off is sprite "Guan"
  // at x -67.5, on is "Kai" at 67.5.
  Global::Inst()->musicOn = false;
  Global::Inst()->soundOn = true;
  Open();
  EXPECT_EQ(Knob("MusicBtn")->sprite(), "Guan");
  EXPECT_FLOAT_EQ(Knob("MusicBtn")->transform()->localPosition().x, -67.5f);
  EXPECT_EQ(Knob("SoundBtn")->sprite(), "Kai");
  EXPECT_FLOAT_EQ(Knob("SoundBtn")->transform()->localPosition().x, 67.5f);
}

TEST_F(UserInfoViewTest, TheMusicSwitchSlidesItsKnobStoresTheStateAndStopsTheMusic) {
  Global::Inst()->musicOn = true;
  audio->PlayBG(BGAudio::BGM);
  ASSERT_TRUE(audio->source->isPlaying());
  Open();
  Tap(Node("parent/MusicBtn"));
  EXPECT_EQ(Knob("MusicBtn")->sprite(), "Guan");
  EXPECT_FALSE(Global::Inst()->musicOn);
  // The fallback passed is the opposite of the expected value, here 1 against 0, so a switch that
  // was never stored would fail.
  EXPECT_EQ(DataManager::Inst()->GetIntValue("musicOn", 1), 0);
  EXPECT_FALSE(audio->source->isPlaying());
  // Sprite, stored state and music are checked right after the tap, but the knob's position needs
  // the slide to end first.
  Seconds(0.6f);
  EXPECT_FLOAT_EQ(Knob("MusicBtn")->transform()->localPosition().x, -67.5f);

  Tap(Node("parent/MusicBtn"));
  Seconds(0.6f);
  EXPECT_EQ(Knob("MusicBtn")->sprite(), "Kai");
  EXPECT_FLOAT_EQ(Knob("MusicBtn")->transform()->localPosition().x, 67.5f);
  EXPECT_TRUE(Global::Inst()->musicOn);
  EXPECT_EQ(DataManager::Inst()->GetIntValue("musicOn", 0), 1);
  EXPECT_TRUE(audio->source->isPlaying());
}

TEST_F(UserInfoViewTest, TheSoundSwitchStoresTheStateAndSetsTheSoundVolume) {
  Global::Inst()->soundOn = true;
  Open();
  Tap(Node("parent/SoundBtn"));
  Seconds(0.6f);
  EXPECT_FALSE(Global::Inst()->soundOn);
  EXPECT_EQ(DataManager::Inst()->GetIntValue("soundOn", 1), 0);
  // The sound switch acts through the volume, 0 when off and 1 when on, whereas the music switch
  // stops and restarts the source.
  EXPECT_FLOAT_EQ(audio->defaultVolume, 0.f);
  EXPECT_FLOAT_EQ(Knob("SoundBtn")->transform()->localPosition().x, -67.5f);
  Tap(Node("parent/SoundBtn"));
  EXPECT_TRUE(Global::Inst()->soundOn);
  EXPECT_EQ(DataManager::Inst()->GetIntValue("soundOn", 0), 1);
  EXPECT_FLOAT_EQ(audio->defaultVolume, 1.f);
}

TEST_F(UserInfoViewTest, ThePolicyPagesOpenTheWebPanelAndItsCloseHidesIt) {
  Open();
  auto* group = Node("Description")->GetComponent<platform::CanvasGroup>();
  EXPECT_FALSE(Node("Description/closeWeb")->activeSelf());
  EXPECT_FLOAT_EQ(group->alpha(), 0.f);
  // Both pages run on the same open panel, so the second pass also proves that closing left it
  // ready to open again.
  for (const char* page : {"PrivacyPolicy", "UserAgreement"}) {
    SCOPED_TRACE(page);
    // Without the clear, lines logged during the previous pass could satisfy the next check.
    log.Clear();
    Tap(Node(std::string("parent/BottomPanel/") + page));
    EXPECT_TRUE(log.Contains(std::string(page) == "PrivacyPolicy" ? "隐私政策" : "用户协议"));
    EXPECT_TRUE(Node("Description/closeWeb")->activeSelf());
    // The panel shows through its CanvasGroup: alpha makes it visible and blocksRaycasts lets it
    // catch taps. Both must drop back on closing, or an unseen panel would keep taking input.
    EXPECT_FLOAT_EQ(group->alpha(), 1.f);
    EXPECT_TRUE(group->interactable());
    EXPECT_TRUE(group->blocksRaycasts);
    Tap(Node("Description/closeWeb"));
    EXPECT_FALSE(Node("Description/closeWeb")->activeSelf());
    EXPECT_FLOAT_EQ(group->alpha(), 0.f);
    EXPECT_FALSE(group->blocksRaycasts);
  }
}

TEST_F(UserInfoViewTest, TheCloseButtonHidesThePanel) {
  Open();
  Tap(Node("parent/Close"));
  // Leaves a second for the hiding to finish before the manager is asked.
  Seconds(1);
  EXPECT_FALSE(ui->IsShow(UIPath::USERINFOVIEW));
}

}  // namespace
