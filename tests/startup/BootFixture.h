// The launch and the boot on a fresh engine with the game's own assets: a scripted game server,
// the host stand-in, the ad SDK stand-in and the UI as the start-up leaves it. A test scripts
// the server's answers, then launches and drives frames by hand.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/BindResource.h"
#include "core/LifeCycle.h"
#include "core/LoadManager.h"
#include "core/MessageManager.h"
#include "core/PoolManager.h"
#include "core/TimeUtil.h"
#include "data/DataManager.h"
#include "data/EncryptionTools.h"
#include "launch/ComponentTypes.h"
#include "launch/LaunchGame.h"
#include "net/ClientUserAndToken.h"
#include "net/DeviceIDHelper.h"
#include "net/DeviceInfo.h"
#include "net/HttpManager.h"
#include "net/NetFeedback.h"
#include "net/NetHooks.h"
#include "net/RequestWeb.h"
#include "net/SAccount.h"
#include "platform/ads/AdSdk.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/host/HostStandIn.h"
#include "platform/http/HttpClient.h"
#include "platform/http/ScriptedTransport.h"
#include "state/ClientSettings.h"
#include "state/Global.h"
#include "support/GameFixture.h"
#include "support/GameProtocol.h"
#include "ui/BindUtil.h"
#include "ui/GameViewTool.h"
#include "ui/UIAniTools.h"
#include "ui/UILayerMgr.h"
#include "ui/UIManager.h"

namespace boot_test {

using testing_support::BodyJson;
using testing_support::Envelope;

inline const std::string kBase = "http://127.0.0.1:9666/";

// A player record as the server sends it at login.
inline std::string Player(int status = 0, const std::string& channel = "") {
  return Envelope(R"({"UserID":"1001","TokenID":"srv-token-1","RewardRedCount":30,)"
                  R"("ServerTime":"1700000100","LastLoginTime":"1699990000","quality":2,)"
                  R"("Channel":")" +
                  channel + R"(","status":)" + std::to_string(status) +
                  R"(,"popUpContent":{"title":"t","content":"c"}})");
}

class BootTest : public testing_support::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    // The view declarations are the start-up's to make: each case registers the ones it uses.
    game::BindResourceTable::Clear();
    game::SAccount::OverrideBaseUrl(kBase);
    game::RegisterComponentTypes();
    game::LaunchGame::Register();
    platform::Debug::SetEnabled(true);

    http = std::make_unique<platform::HttpClient>(net);
    platform::HostSettings hs;
    hs.serverBaseUrl = kBase;
    hs.deviceSecret = "test-device-secret";
    hs.channel = "1001";
    hs.parentChannel = "1";
    hs.advertisingId = "oaid-from-host";
    hs.macAddress = "02:00:00:00:00:01";
    hs.launchObject = "LaunchGame";
    host = std::make_unique<platform::HostStandIn>(hs, http.get());
    ads = std::make_unique<platform::AdSdk>();
  }

  void TearDown() override {
    ads.reset();
    host.reset();
    http.reset();
    platform::Debug::SetEnabled(true);
    GameTest::TearDown();
  }

  static void StoreIds() {
    game::ClientUserAndToken::SetUserID("1001");
    game::ClientUserAndToken::SetTokenID("srv-token-1");
  }

  // The server's configuration answer, with `success` 1 when an update is required.
  void ScriptConfig(int success, int privacy = 0) {
    net.OnPrefix(platform::HttpMethod::Post, kBase + "config/GetGameConfig")
        .Reply(200, Envelope(R"({"success":)" + std::to_string(success) +
                             R"(,"apk_url":"http://127.0.0.1:9666/new.apk","msg":"请更新",)"
                             R"("cPrivacyOpen":)" +
                             std::to_string(privacy) + "}"));
  }

  // Makes the launch object of the first scene and runs its launch.
  game::LaunchGame* Launch(game::GameConfig config = {},
                           game::DevelopType kind = game::DevelopType::Debug) {
    auto* obj = platform::GameObject::Create("LaunchGame");
    obj->SetActive(false);
    auto* launch = obj->AddComponent<game::LaunchGame>();
    launch->gameConfig = config;
    launch->developType = kind;
    obj->SetActive(true);
    return launch;
  }

  size_t Requests(const std::string& path) { return net.RequestsTo(kBase + path).size(); }
  void Seconds(float seconds) { Frames(static_cast<int>(seconds / 0.02f + 0.5f)); }

  platform::ScriptedTransport net;
  std::unique_ptr<platform::HttpClient> http;
  std::unique_ptr<platform::HostStandIn> host;
  std::unique_ptr<platform::AdSdk> ads;
};

}  // namespace boot_test
