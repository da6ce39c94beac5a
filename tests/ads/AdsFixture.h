// The ad flows on a fresh engine with the game's own assets: a scripted game server, the ad
// SDK stand-in (initialised, callbacks on its own thread), the main-thread queue, the UI with
// the reward popup bound, a signed-in player whose guide is over.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "ads/AdHooks.h"
#include "ads/AdMgr.h"
#include "ads/AdSdkInit.h"
#include "ads/AdUnitIds.h"
#include "ads/BannerAd.h"
#include "ads/InterstitialAd.h"
#include "ads/RewardAd.h"
#include "ads/RewardView.h"
#include "ads/STypeFunction.h"
#include "core/Loom.h"
#include "launch/AdsViewBindings.h"
#include "startup/BootFixture.h"

namespace ads_test {

using boot_test::kBase;
using testing_support::BodyJson;
using testing_support::Envelope;

inline const std::string kRewardPlacement = "reward-p";
inline const std::string kBannerPlacement = "banner-p";
inline const std::string kInterPlacement = "inter-p";
inline const std::string kFullPlacement = "full-p";

class AdsTest : public boot_test::BootTest {
 protected:
  void SetUp() override {
    BootTest::SetUp();
    game::ClientSettings::Set("adRewardPlacementId", kRewardPlacement);
    game::ClientSettings::Set("adBannerPlacementId", kBannerPlacement);
    game::ClientSettings::Set("adInterstitialPlacementId", kInterPlacement);
    game::ClientSettings::Set("adFullScreenPlacementId", kFullPlacement);

    game::UILayerMgr::RegisterStartupStep();
    game::RegisterAdsViews();
    game::InitCustomAttributes().Init();
    game::UILayerMgr::Inst()->Init();
    game::Loom::Initialize();
    game::GameViewTool::Inst()->tipShown = [this](const std::string& t) { tips.push_back(t); };
    game::GameViewTool::Inst()->dailyTime = 0;

    StoreIds();
    game::Global* g = game::Global::Inst();
    g->userData.sUserData.UserID = "1001";
    g->userData.cUserData.gMainTaskProgress = 1;  // the guide is over
    g->rewardRedCount = 5;
    g->gameConfig.cVideoCD = 30;
    game::AdHooks::Get().taskCheck = [this](const std::string& key, int32_t n) {
      taskReports.push_back(key + ":" + std::to_string(n));
    };
    ads->Init("app", "key");
    ads->Script().videoSeconds = 0.1f;
    net.OnPrefix(platform::HttpMethod::Post, kBase + "Game/RewardVideoFirst")
        .Reply(200, Envelope(R"({"skey":"sk-1"})"));
    net.OnPrefix(platform::HttpMethod::Post, kBase + "Event/Record").Reply(200, Envelope("{}"));
    Frames(2);
  }

  void TearDown() override { BootTest::TearDown(); }

  // Loads the rewarded video and lets it arrive.
  void VideoReady() {
    game::RewardAd::Inst()->loadVideo();
    Frames(2);
  }

  void ScriptCheck(const std::string& data) {
    net.OnPrefix(platform::HttpMethod::Post, kBase + "Game/RewardVideoCheck")
        .Reply(200, Envelope(data));
  }

  // The decrypted bodies of the requests to a path.
  std::vector<nlohmann::json> Bodies(const std::string& path) {
    std::vector<nlohmann::json> out;
    for (const auto& r : net.RequestsTo(kBase + path))
      out.push_back(nlohmann::json::parse(BodyJson(r)));
    return out;
  }
  // The "Type" of every event recorded, in order.
  std::vector<std::string> Recorded() {
    std::vector<std::string> types;
    for (const auto& b : Bodies("Event/Record")) types.push_back(b.value("Type", ""));
    return types;
  }

  bool PopupOpen() { return game::UIManager::Inst()->IsShow(game::UIPath::REWARDVIEW); }
  game::RewardViewController* Popup() {
    auto* obj = game::UIManager::Inst()->GetViewObject(game::UIPath::REWARDVIEW);
    return obj ? obj->GetComponent<game::RewardViewController>() : nullptr;
  }

  std::vector<std::string> tips;
  std::vector<std::string> taskReports;
};

}  // namespace ads_test
