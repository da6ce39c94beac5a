// The game's networking against the real server over loopback HTTP: the WeChat sign-in of a
// new player, the silent login of a returning one, the share picture, a request signed by the
// host, and a download.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/ProcessState.h"
#include "data/records/RewardReplies.h"
#include "data/records/UserInfoSheet.h"
#include "e2e/LoopbackServer.h"
#include "net/ClientUserAndToken.h"
#include "net/DeviceIDHelper.h"
#include "net/DeviceInfo.h"
#include "net/FileDownLoad.h"
#include "net/HttpManager.h"
#include "net/NetFeedback.h"
#include "net/NetHooks.h"
#include "net/RequestWeb.h"
#include "net/SAccount.h"
#include "net/UserCustom.h"
#include "net/UserInfoJsonDic.h"
#include "net/WXLogin.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/host/HostSettings.h"
#include "platform/host/HostStandIn.h"
#include "platform/http/CurlTransport.h"
#include "platform/http/HttpClient.h"
#include "platform/image/Png.h"
#include "startup/boot/HostMessageReceiver.h"
#include "state/ClientSettings.h"
#include "state/Global.h"
#include "support/EngineFixture.h"

using namespace game;
namespace fs = std::filesystem;

namespace {

// The object the file download's routines run on.
class RoutineHost : public platform::Component {};

// Keeps the tips instead of drawing them, so a test can assert that the player saw none or wait
// for one.
struct Tips : NetFeedback {
  std::vector<std::string> shown;
  void ShowTip(const std::string& text) override { shown.push_back(text); }
};

class NetEndToEndTest : public testing_support::EngineTest {
 protected:
  std::string assetsPath() override { return IDLEFARM_SOURCE_ASSETS; }

  void SetUp() override {
    EngineTest::SetUp();
    server = std::make_unique<e2e::LoopbackServer>(wall.UnixSeconds());
    ProcessState::ResetAll();
    ClientSettings::Set("serverBaseUrl", server->baseUrl());
    NetFeedback::Install(&tips);
    Global::Inst()->version_Game = "1.0.0";
    // Scene loads are only recorded by name; a test compares the whole list, so a repeated load
    // would show too.
    NetHooks::Get().loadScene = [this](const std::string& scene) { loaded.push_back(scene); };

    http = std::make_unique<platform::HttpClient>(std::make_unique<platform::CurlTransport>());
    platform::HostSettings host = platform::ReadHostSettings(ClientSettings::Get().Section("host"));
    host.serverBaseUrl = server->baseUrl();
    hostStandIn = std::make_unique<platform::HostStandIn>(host, http.get());
    platform::GameObject::Create(platform::kWeChatReceiver)->AddComponent<HostMessageReceiver>();
  }
  void TearDown() override {
    hostStandIn.reset();
    http.reset();
    ProcessState::ResetAll();
    EngineTest::TearDown();
    server.reset();
  }

  // Runs frames until `done` holds; the network works in real time, so the bound is real time.
  bool Until(const std::function<bool()>& done, double seconds = 20) {
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    // The condition is tested before the deadline, so one that already holds returns true without
    // running a frame.
    while (!done()) {
      if (std::chrono::steady_clock::now() > end) return false;
      engine->Frame(1.f / 60);
      // `real` moves by the same step as the frame: 60 passes are one second of game time, however
      // long they take on the steady clock that sets the deadline.
      real.Advance(1.f / 60);
    }
    return true;
  }

  // LoginWx only starts the sign-in; the user id appears while later frames run, and a stored id
  // marks the end of the wait.
  void SignInWithWeChat() {
    WXLogin::Inst()->LoginWx();
    ASSERT_TRUE(Until([] { return !ClientUserAndToken::UserID().empty(); })) << LogText();
  }
  // Joins the lines of the fixture's own `log`, not the server's request log, as the message of a
  // failed wait.
  std::string LogText() const {
    std::string text;
    for (const auto& line : log.Lines()) text += line.text + "\n";
    return text;
  }

  std::unique_ptr<e2e::LoopbackServer> server;
  std::unique_ptr<platform::HttpClient> http;
  std::unique_ptr<platform::HostStandIn> hostStandIn;
  Tips tips;
  std::vector<std::string> loaded;
};

TEST_F(NetEndToEndTest, ANewPlayerRegistersThroughWeChatAndReturnsSilently) {
  SignInWithWeChat();
  const std::string userId = ClientUserAndToken::UserID();
  const std::string token = ClientUserAndToken::TokenID();
  EXPECT_FALSE(token.empty());
  EXPECT_EQ(loaded, std::vector<std::string>{"Game"});
  EXPECT_FALSE(WXLogin::Inst()->GetWxNickName().empty());
  ASSERT_TRUE(Until([] { return WXLogin::Inst()->GetHeadImg() != nullptr; }));
  // The server keeps the player under the WeChat identity the host signed in with.
  std::optional<server::Player> player;
  // The player is copied out of the transaction, and the assert that follows relies on Read having
  // run the callback before it returns.
  server->store().Read([&](server::StoreTx& tx) { player = tx.FindPlayer(std::stoll(userId)); });
  ASSERT_TRUE(player);
  EXPECT_EQ(player->token, token);

  // The next start: the stored ids log in without WeChat, to the same player.
  std::optional<UserInfoSheet> sheet;
  UserInfoJsonDic record(true);
  // The reply is parsed into `sheet` during the frames Until runs, so the optional doubles as the
  // flag that the answer has come.
  HttpManager::Inst()->Get(
      SAccount::Inst().postUserInfo + record.jsonDataStr, false,
      [&](const HttpCallBackArgs& args) { sheet = args.Json2TFirst<UserInfoSheet>(); });
  ASSERT_TRUE(Until([&] { return sheet.has_value(); }));
  EXPECT_EQ(sheet->UserID, userId);
  EXPECT_EQ(sheet->TokenID, token);
  EXPECT_GT(sheet->RewardRedCount, 0);
  EXPECT_TRUE(tips.shown.empty());
}

TEST_F(NetEndToEndTest, TheSharePictureIsAQrCodeWrittenToTheDataFolder) {
  SignInWithWeChat();
  // The share URL may arrive after the user id, so it gets a wait of its own before the picture is
  // requested.
  ASSERT_TRUE(Until([] { return !ClientUserAndToken::ShareUrl().empty(); }));
  HttpManager::Inst()->StartInitErWeiMa();
  ASSERT_TRUE(Until([] { return Global::Inst()->isReady; })) << LogText();
  std::string bytes;
  ASSERT_TRUE(platform::ReadFileText(
      platform::Application::persistentDataPath() + "/WxShareImg.png", bytes));
  auto picture = platform::DecodePng(bytes);
  ASSERT_TRUE(picture);
  EXPECT_GE(picture->width(), 21);  // the smallest QR code has 21 modules a side
  EXPECT_EQ(picture->width(), picture->height());
}

TEST_F(NetEndToEndTest, AVideoCheckWaitsForTheHostsTokenAndTheServerAcceptsIt) {
  SignInWithWeChat();
  Global::Inst()->gameConfig.aliyun_protected_open = 1;
  const std::string adId = "0f1e2d3c4b5a69788796a5b4c3d2e1f0";
  // The ad id announced here goes out again as Key in the check, together with the skey this call
  // obtains, so the address can't be built until skey is filled.
  RequestWeb::RewardVideoFirst(adId);
  ASSERT_TRUE(Until([] { return !RequestWeb::skey.empty(); })) << LogText();

  std::optional<RewardVideoCheckBack> back;
  std::string address =
      SAccount::Inst().rewardVideoCheck + UserCustom::GetUser_TokenID() +
      "&Type=UIRewardVideo&ADSource=stand-in&Time=" + std::to_string(wall.UnixSeconds()) +
      "&Key=" + adId + "&VideoID=945700001&skey=" + RequestWeb::skey +
      "&sign=" + ClientSettings::Get().String("videoSign");
  HttpManager::Inst()->Get(
      address, false,
      [&](const HttpCallBackArgs& args) { back = args.Json2TFirst<RewardVideoCheckBack>(); }, true);
  EXPECT_EQ(hostStandIn->CountOf("vmpSign"), 1u);
  ASSERT_TRUE(Until([&] { return back.has_value(); })) << LogText();
  EXPECT_FALSE(SAccount::aliWtoken.empty());
  EXPECT_GT(back->Red, 0);
  EXPECT_TRUE(tips.shown.empty());

  // The same key again is refused: the player sees the server's reason, no second payment.
  back.reset();
  // The address is repeated unchanged, and `back` was emptied so that the first answer can't pass
  // for a second one. The tips were empty until now, so the tip awaited next belongs to this
  // request.
  HttpManager::Inst()->Get(
      address, false,
      [&](const HttpCallBackArgs& args) { back = args.Json2TFirst<RewardVideoCheckBack>(); }, true);
  ASSERT_TRUE(Until([&] { return !tips.shown.empty(); }));
  EXPECT_FALSE(back.has_value());
}

TEST_F(NetEndToEndTest, TheUpdateDownloadReportsProgressAndCompletes) {
  auto* mono = platform::GameObject::Create("Downloads")->AddComponent<RoutineHost>();
  FileDownLoad downloads(mono);
  std::vector<float> progress;
  bool completed = false, ok = false;
  const std::string path = dataDir + "/update.apk";
  downloads.DownAsyn(
      server->baseUrl() + "download/idlefarm-update.apk", path, PathType::PersistentPath,
      [&](float p) { progress.push_back(p); },
      [&](const platform::HttpOperation& op) {
        // Set whether the download succeeded or not, so a failed one ends the wait at once and is
        // reported by `ok` instead of by the timeout.
        completed = true;
        ok = op.ok();
      });
  ASSERT_TRUE(Until([&] { return completed; }));
  EXPECT_TRUE(ok);
  // The size LoopbackServer gave the package it wrote; a shortened file would fail here.
  EXPECT_EQ(fs::file_size(path), 200'000u);
  ASSERT_FALSE(progress.empty());
  // Progress may repeat but not fall: 0.2, 0.5, 0.5 passes, while 0.5, 0.4 fails. A single report
  // skips the loop, and the last value is bounded by 1 below.
  for (size_t i = 1; i < progress.size(); ++i) EXPECT_GE(progress[i], progress[i - 1]);
  EXPECT_LE(progress.back(), 1.f);
}

}  // namespace
