// The boot after the launch (configuration answer, update stop, privacy and permission steps,
// login screen), the login answers and the loading flow up to the game view, on the scripted
// server.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "BootFixture.h"
#include "platform/engine/Scene.h"
#include "platform/ui/Canvas.h"
#include "session/Utils.h"
#include "startup/boot/GameInit.h"
#include "startup/boot/LoadingManager.h"
#include "startup/boot/LoadingView.h"
#include "startup/boot/MainViewController.h"
#include "ui/TipMsgItem.h"
#include "ui/UiNetFeedback.h"

using namespace game;
using platform::HttpMethod;

namespace boot_test {
namespace {

class BootFlowTest : public BootTest {
 protected:
  void SetUp() override {
    BootTest::SetUp();
    // The server's game data stays out unless a test lets it in.
    net.OnPrefix(HttpMethod::Post, kBase + "data/GetGameData").Hang();
    net.OnPrefix(HttpMethod::Post, kBase + "Game/Share").Reply(200, Envelope("{}"));
    MessageManager::Inst()->AddListener(EventMsgID::UPDATE_LOADING_SCENE,
                                        MsgCallback::Bind<&BootFlowTest::OnProgress>(this));
  }
  void OnProgress(const MsgArgs& args) { progress.push_back(ArgAs<float>(args, 0)); }

  MainViewController* Controller() {
    return UIManager::Inst()->GetViewObject<MainViewController>(UIPath::MAINVIEW);
  }
  float LoginButtonAlpha() {
    auto* btn = Controller()->loginButton();
    return btn->gameObject()->GetComponent<platform::CanvasGroup>()->alpha();
  }
  bool Shown(const char* path) { return UIManager::Inst()->IsShow(path); }

  std::vector<float> progress;
};

TEST_F(BootFlowTest, UpdateRequiredStopsAtTheUpdateViewButThePermissionStepsStillRun) {
  StoreIds();  // a returning player: the permission step collects the identifiers
  ScriptConfig(1);
  auto* launch = Launch();
  Seconds(2);
  EXPECT_TRUE(Shown(UIPath::VERUPDATEVIEW));
  EXPECT_FALSE(Shown(UIPath::MAINVIEW));
  EXPECT_FALSE(launch->gameInit()->getGameConfigTrue);
  EXPECT_EQ(launch->gameInit()->oadiSdk->started(), 1);
  EXPECT_FALSE(DataManager::Inst()->GetStringValue("ANDROIDPERMISSIONGETTIME").empty());
  EXPECT_EQ(HttpManager::Inst()->Retry(), GameInit::kBootRetry);
  // The update view's install action goes to the host with the version's path.
  launch->gameInit()->callBack();
  ASSERT_EQ(host->installs().size(), 1u);
  EXPECT_EQ(host->installs()[0].path, Fram::Utils::GetVersionPath());
}

TEST_F(BootFlowTest, NewPlayerSeesTheLoginButtonAndTheConfigurationAskCarriesTheChannel) {
  ScriptConfig(0);
  auto* launch = Launch();
  EXPECT_EQ(HttpManager::Inst()->Retry(), GameInit::kBootRetry);
  Frames(3);
  ASSERT_TRUE(Shown(UIPath::MAINVIEW));
  EXPECT_TRUE(launch->gameInit()->getGameConfigTrue);
  EXPECT_FLOAT_EQ(LoginButtonAlpha(), 1.f);
  auto asks = net.RequestsTo(kBase + "config/GetGameConfig");
  ASSERT_EQ(asks.size(), 1u);
  auto body = nlohmann::json::parse(BodyJson(asks[0]));
  EXPECT_EQ(body["game_ver"], Global::Inst()->version_Game);
  EXPECT_EQ(body["channel"], "1001");
  EXPECT_FALSE(body.contains("UserID"));
  // A new player without the permission yet gets the permission screen.
  EXPECT_TRUE(Shown(UIPath::APVIEW));
  EXPECT_EQ(Requests("data/GetUserData"), 0u);
}

TEST_F(BootFlowTest, AnsweredPrivacyAgreementStillCollectsTheIdentifiersOnceADay) {
  StoreIds();
  DataManager::Inst()->SaveIntValue("GETPriv", 1);
  ScriptConfig(0, 1);
  auto* launch = Launch();
  Frames(3);
  EXPECT_FALSE(Shown(UIPath::PRIVACYAGREEMENTVIEW));
  // The agreement is not shown again, but the day's identifier collection runs and its time is
  // kept for the next start.
  EXPECT_EQ(launch->gameInit()->oadiSdk->started(), 1);
  const std::string stored = DataManager::Inst()->GetStringValue("ANDROIDPERMISSIONGETTIME");
  ASSERT_FALSE(stored.empty());
  EXPECT_TRUE(TimeUtil::IsOneDay(TimeUtil::StampToDateTime(stored), TimeUtil::LocalNow()));
  // A later start on the same day does not collect again.
  launch->gameInit()->ShowQuanXianPA();
  EXPECT_EQ(launch->gameInit()->oadiSdk->started(), 1);
}

TEST_F(BootFlowTest, PermissionTimeOfTodaySkipsTheIdentifierCollection) {
  StoreIds();
  DataManager::Inst()->SaveStringValue("ANDROIDPERMISSIONGETTIME",
                                       std::to_string(TimeUtil::GetTimeStamp() - 60));
  ScriptConfig(0);
  auto* launch = Launch();
  Frames(3);
  EXPECT_EQ(launch->gameInit()->oadiSdk->started(), 0);

  // A day later it runs again.
  DataManager::Inst()->SaveStringValue("ANDROIDPERMISSIONGETTIME",
                                       std::to_string(TimeUtil::GetTimeStamp() - 86400 * 2));
  launch->gameInit()->ShowQuanXianPA();
  EXPECT_EQ(launch->gameInit()->oadiSdk->started(), 1);
}

TEST_F(BootFlowTest, ReturningPlayerLogsInSilentlyAndTheRetryBudgetGoesBack) {
  StoreIds();
  ScriptConfig(0);
  net.OnPrefix(HttpMethod::Post, kBase + "data/GetUserData").Reply(200, Player()).After(3);
  GameConfig config;
  config.Retry = 2;
  Launch(config);
  Frames(3);
  ASSERT_TRUE(Shown(UIPath::MAINVIEW));
  EXPECT_FLOAT_EQ(LoginButtonAlpha(), 0.f);
  EXPECT_EQ(Requests("data/GetUserData"), 1u);
  EXPECT_EQ(HttpManager::Inst()->Retry(), GameInit::kBootRetry);
  Frames(5);
  EXPECT_EQ(HttpManager::Inst()->Retry(), 2);
  EXPECT_EQ(Global::Inst()->rewardRedCount, 30);
  EXPECT_EQ(TimeUtil::currentServerTime, 1700000100);
  EXPECT_EQ(Requests("Game/Share"), 1u);
  EXPECT_TRUE(LoadingManager::Exists());
  EXPECT_TRUE(Shown(UIPath::LOADINGVIEW));
  // The rewarded video is asked to load (by the start of the ad layer and the login's preload).
  EXPECT_GE(ads->CountOf("LoadRewardedVideo"), 1u);
  EXPECT_EQ(host->CountOf("AuthronizeWX"), 0u);
}

TEST_F(BootFlowTest, BlockedAccountStaysOnTheLoginScreen) {
  StoreIds();
  ScriptConfig(0);
  net.OnPrefix(HttpMethod::Post, kBase + "data/GetUserData").Reply(200, Player(8));
  Launch();
  Frames(6);
  EXPECT_TRUE(Shown(UIPath::MAINVIEW));
  EXPECT_FALSE(LoadingManager::Exists());
  EXPECT_EQ(Requests("Game/Share"), 0u);
  EXPECT_EQ(ClientUserAndToken::UserID(), "1001");  // the ids are stored all the same
}

TEST_F(BootFlowTest, TypedIdsStandInForWeChatWhenAllowed) {
  ScriptConfig(0);
  net.OnPrefix(HttpMethod::Post, kBase + "data/Register").Reply(200, Player());
  GameConfig config;
  config.OpenIDFree = true;
  config.ShowUnionID = true;
  Launch(config);
  Frames(3);
  auto* view = UIManager::Inst()->GetViewObject(UIPath::MAINVIEW);
  view->FindChild("openid")->GetComponent<platform::InputField>()->SetText("dev-open");
  view->FindChild("unionid")->GetComponent<platform::InputField>()->SetText("dev\"&union=1");
  Controller()->Login();
  EXPECT_FALSE(Controller()->loginButton()->interactable());
  auto sent = net.RequestsTo(kBase + "data/Register");
  ASSERT_EQ(sent.size(), 1u);
  auto body = nlohmann::json::parse(BodyJson(sent[0]));
  EXPECT_EQ(body["verifyinfo"]["openid"], "dev-open");
  EXPECT_EQ(body["verifyinfo"]["unionid"], "dev\"&union=1");  // kept whole, not a new member
  Frames(3);
  EXPECT_EQ(ClientUserAndToken::TokenID(), "srv-token-1");
  EXPECT_TRUE(LoadingManager::Exists());
  EXPECT_EQ(host->CountOf("AuthronizeWX"), 0u);
}

TEST_F(BootFlowTest, WithoutTypedIdsTheButtonStartsTheWeChatLoginAndARefusalLetsItBePressedAgain) {
  ScriptConfig(0);
  host->Script("AuthronizeWX").Refuse();
  Launch();
  Frames(3);
  Controller()->Login();
  EXPECT_EQ(host->CountOf("AuthronizeWX"), 1u);
  EXPECT_FALSE(Controller()->loginButton()->interactable());
  Frames(3);  // "ReceiveAuthorizeErrorMsg" reaches "QVM_MSG"
  EXPECT_TRUE(Controller()->loginButton()->interactable());
}

// ---- A server that answers badly ----------------------------------------------------------------

class HostileServerTest : public BootFlowTest {
 protected:
  void SetUp() override {
    BootFlowTest::SetUp();
    ClientSettings::Set("httpTimeoutSeconds", "2");
    UiNetFeedback::InstallForGame();  // tips and notices as the game shows them
  }
  void TearDown() override {
    NetFeedback::Install(nullptr);
    BootFlowTest::TearDown();
  }
  // The texts of the floating tips now on the tip layer.
  std::vector<std::string> TipTexts() {
    std::vector<std::string> texts;
    for (auto& child : UILayerMgr::Inst()->GetLayerTrans(UILayer::TIP_UI)->gameObject()->children())
      if (auto* item = child->GetComponent<TipMsgItem>(); item && child->activeSelf())
        texts.push_back(item->tipTex()->text());
    return texts;
  }
  // Whether the tip shows within `seconds` (tips fade, so each frame is looked at).
  bool Tipped(const std::string& text, float seconds = 0) {
    for (int frame = 0;; ++frame) {
      for (const auto& t : TipTexts())
        if (t == text) return true;
      if (frame * 0.02f >= seconds) return false;
      Frames(1);
    }
  }
};

// Garbage, the wrong types, null data and no answer at all: each ends, within the request's
// time limit and the retries, in the no-network notice or a tip, and the boot goes on once the
// server answers properly.
TEST_F(HostileServerTest, TheConfigurationIsAskedForUntilAReadableOneComes) {
  struct Case {
    const char* name;
    std::function<void(platform::ScriptedTransport::Route&)> reply;
    bool tip;  // a tip (a reply that cannot be read) rather than the no-network notice
  };
  const Case cases[] = {
      {"garbage", [](auto& r) { r.Reply(200, "\x89PNG garbage"); }, false},
      {"wrong types", [](auto& r) { r.Reply(200, Envelope(R"({"success":"yes"})")); }, true},
      {"null data", [](auto& r) { r.Reply(200, Envelope("null")); }, true},
      {"a number past a double", [](auto& r) { r.Reply(200, Envelope(R"({"cVideoCD":1e400})")); },
       false},
      {"no answer", [](auto& r) { r.Hang(); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    c.reply(net.OnPrefix(HttpMethod::Post, kBase + "config/GetGameConfig"));
    Launch();
    if (c.tip) {
      EXPECT_TRUE(Tipped(NetFeedback::kUnreadableReplyTip, 1));
      Seconds(7);
    } else {
      Seconds(8);  // a time limit of 2 s, an interval of 5 s
      EXPECT_TRUE(Shown(UIPath::MAINVIEWTIPNONET));
    }
    EXPECT_FALSE(Shown(UIPath::MAINVIEW));
    EXPECT_GE(Requests("config/GetGameConfig"), 2u);  // asked again, not given up

    ScriptConfig(0);  // the server is well again
    Seconds(8);
    EXPECT_TRUE(Shown(UIPath::MAINVIEW));
    EXPECT_FALSE(Shown(UIPath::MAINVIEWTIPNONET));
  }
}

TEST_F(HostileServerTest, AnUnreadableSilentLoginShowsItsTipAndOffersTheLoginButton) {
  StoreIds();
  ScriptConfig(0);
  net.OnPrefix(HttpMethod::Post, kBase + "data/GetUserData")
      .Reply(200, Envelope(R"({"UserID":["1001"],"Red":5})"));
  Launch();
  EXPECT_TRUE(Tipped(NetFeedback::kUnreadableReplyTip, 1));
  ASSERT_TRUE(Shown(UIPath::MAINVIEW));
  EXPECT_FLOAT_EQ(LoginButtonAlpha(), 1.f);
  EXPECT_TRUE(Controller()->loginButton()->interactable());
  EXPECT_FALSE(LoadingManager::Exists());
}

// The WeChat answers and the registration: a number no double holds, a member of the wrong
// type — each time the tip shows and the login button takes the player's tap again.
TEST_F(HostileServerTest, AnUnreadableLoginStepShowsItsTipAndTheButtonTakesTheTapAgain) {
  ScriptConfig(0);
  net.OnPrefix(HttpMethod::Get, kBase + "dev/wx/authorize").Reply(200, "code-1");
  const std::string token =
      R"({"access_token":"AT","refresh_token":"RT","openid":"o-1","unionid":"u-1")";
  net.OnPrefix(HttpMethod::Get, kBase + "sns/oauth2/access_token")
      .Reply(200, token + R"(,"expires_in":1e400})")
      .Reply(200, token + "}");
  net.OnPrefix(HttpMethod::Get, kBase + "sns/userinfo")
      .Reply(200, R"({"openid":"o-1","nickname":"牛仔","headimgurl":"","unionid":"u-1"})");
  net.OnPrefix(HttpMethod::Post, kBase + "data/Register")
      .Reply(200, Envelope(R"({"UserID":"1001","TJHC":"much"})"))
      .Reply(200, Player());
  Launch();
  Seconds(1);
  ASSERT_TRUE(Shown(UIPath::MAINVIEW));
  for (const char* step : {"the access token", "the registration"}) {
    SCOPED_TRACE(step);
    Controller()->Login();
    EXPECT_FALSE(Controller()->loginButton()->interactable());
    EXPECT_TRUE(Tipped(NetFeedback::kUnreadableReplyTip, 2));
    EXPECT_TRUE(Controller()->loginButton()->interactable());
    EXPECT_FALSE(LoadingManager::Exists());
    Seconds(3);  // the tip fades
  }
  EXPECT_EQ(Requests("data/Register"), 1u);
  Controller()->Login();  // the player tries again
  Seconds(2);
  EXPECT_TRUE(LoadingManager::Exists());
}

// ---- Loading ---------------------------------------------------------------------------------

class LoadingTest : public BootFlowTest {
 protected:
  void SetUp() override {
    BootFlowTest::SetUp();
    StoreIds();
    ScriptConfig(0);
    net.OnPrefix(HttpMethod::Post, kBase + "data/GetUserData").Hang();
    Launch();
    Frames(3);
    progress.clear();
  }
  float Last() { return progress.empty() ? 0.f : progress.back(); }
};

TEST_F(LoadingTest, ProgressRisesToFourTenthsWaitsForTheDataThenRisesToOneAndTheGameOpens) {
  bool completed = false;
  LoadingManager::Inst()->LoadScene("Game", [&] { completed = true; });
  ASSERT_TRUE(Shown(UIPath::LOADINGVIEW));
  Seconds(0.3f);
  EXPECT_GT(Last(), 0.f);
  EXPECT_LT(Last(), 0.4f);
  Seconds(5);
  EXPECT_GT(Last(), 0.4f);
  EXPECT_LT(Last(), 0.45f);  // held while the game data is awaited
  EXPECT_FALSE(completed);
  auto* view = UIManager::Inst()->GetViewObject<LoadingView>(UIPath::LOADINGVIEW);
  EXPECT_NEAR(view->shownProgress(), Last(), 1e-4);

  DataManager::Inst()->SaveIntValue("DATA_KEY", 1);
  Seconds(0.3f);
  EXPECT_GT(Last(), 0.6f);
  EXPECT_LT(Last(), 1.f);
  EXPECT_EQ(platform::SceneManager::GetActiveScene()->name(), "Loading");
  Seconds(0.4f);
  EXPECT_FLOAT_EQ(Last(), 1.f);
  EXPECT_TRUE(completed);
  EXPECT_TRUE(Shown(UIPath::GAMEVIEW));
  EXPECT_FALSE(Shown(UIPath::LOADINGVIEW));
  EXPECT_TRUE(Global::Inst()->IsInitAnimals);
  Frames(2);
  EXPECT_EQ(platform::SceneManager::GetActiveScene()->name(), "Game");
  EXPECT_FALSE(LoadingManager::Exists());
  for (size_t i = 1; i < progress.size(); ++i) EXPECT_GE(progress[i], progress[i - 1]);
}

TEST_F(LoadingTest, WithoutIdsNothingLoads) {
  ClientUserAndToken::SetTokenID("");
  LoadingManager::Inst()->LoadScene("Game");
  Frames(5);
  EXPECT_FALSE(Shown(UIPath::LOADINGVIEW));
  EXPECT_TRUE(progress.empty());
}

TEST_F(LoadingTest, MissingGameDataTipsAndIsAskedForAgainAfterSixtySeconds) {
  auto* loading = LoadingManager::Inst();
  loading->LoadScene("Game");
  Seconds(1);
  const size_t asked = Requests("data/GetGameData");
  Seconds(58);
  EXPECT_FALSE(loading->isError);
  EXPECT_EQ(Requests("data/GetGameData"), asked);
  Seconds(2);
  EXPECT_TRUE(loading->isError);
  EXPECT_EQ(loading->dataRetries, 1);
  EXPECT_EQ(Requests("data/GetGameData"), asked + 1);
  EXPECT_TRUE(log.Contains("game data did not arrive in time"));
  Seconds(60);
  EXPECT_EQ(loading->dataRetries, 2);

  // The answer arrives at last: loading goes on.
  DataManager::Inst()->SaveIntValue("DATA_KEY", 1);
  Seconds(1);
  EXPECT_TRUE(Shown(UIPath::GAMEVIEW));
}

TEST_F(LoadingTest, UnreadableGameDataCountsAsNone) {
  net.ClearRoutes();
  net.OnPrefix(HttpMethod::Post, kBase + "data/GetGameData")
      .Reply(200, Envelope(R"("not the encoded record")"));
  auto* loading = LoadingManager::Inst();
  loading->LoadScene("Game");
  Fram::Utils::GetGameData();  // the session's own ask
  Seconds(2);
  EXPECT_TRUE(loading->isError);
  EXPECT_FALSE(Shown(UIPath::GAMEVIEW));
  EXPECT_EQ(DataManager::Inst()->GetIntValue("DATA_KEY"), 0);
  const size_t asked = Requests("data/GetGameData");
  Seconds(60);
  EXPECT_EQ(Requests("data/GetGameData"), asked + 1);  // asked again at the limit
  EXPECT_FALSE(Shown(UIPath::GAMEVIEW));
}

TEST_F(LoadingTest, WithoutTheServerKeepingTheRecordThereIsNoDataWait) {
  Global::Inst()->SetRequestWeb(false);
  LoadingManager::Inst()->LoadScene("Game");
  Seconds(1.5f);
  EXPECT_TRUE(Shown(UIPath::GAMEVIEW));
}

}  // namespace
}  // namespace boot_test
