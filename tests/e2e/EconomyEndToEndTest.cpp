// The breeding list's promise kept, played through the headless driver against the server on
// loopback: a ripe animal collected from its popup never pays more red-envelope coupons than
// the list shows for its kind.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "e2e/DeviceTest.h"

using nlohmann::json;

namespace {

constexpr const char* kReward = "UI/TOP_UI/RewardView";
constexpr const char* kInterstitial = "AdSdkInterstitialOverlay";
constexpr int kFirstKind = 10001, kKinds = 6;

// The value the breeding list shows for a kind ("maxValue").
int ShownValue(int kind) {
  return kind * 500 - 4999000;
}

class EconomyEndToEndTest : public e2e::ShippedServerTest {
 protected:
  static json Land0(e2e::DriverProcess& game) { return Land(game.Ok("farm").at("lands"), 0); }
};

TEST_F(EconomyEndToEndTest, TwoHundredCollectionsNeverPayAboveTheKindsShownValue) {
  constexpr int kCollections = 200, kPerStart = 10;
  json farm;
  {
    auto game = PlayerPastTheGuide("collector");
    farm = game->Ok("state").at("state").at("cUserData");
  }
  int collected = 0, best = 0;
  for (int start = 0; collected < kCollections; ++start) {
    // A full land of ripe animals of every kind, as an earlier phone left it.
    json& animals = farm["gLands"]["0"]["animals"];
    animals = json::array();
    for (int i = 0; i < kPerStart; ++i)
      animals.push_back(
          {{"animalID", kFirstKind + (start * kPerStart + i) % kKinds}, {"growTime", 42}});
    SaveFarmOnServer(playerId, farm);
    auto game = Device("phone-" + std::to_string(start + 3), "collector");
    FirstStartToTheFarm(*game);
    game->Ok("until view UI/MIDDLE_UI/ChipView 10");
    game->Ok("wait 1");
    game->Ok("close UI/MIDDLE_UI/ChipView");
    game->Ok("wait 1");
    for (int i = 0; i < kPerStart && collected < kCollections; ++i, ++collected) {
      PutAwayTheAutoOffer(*game);
      const json animal = Land0(*game).at("animals").at(0);
      const int kind = animal.at("kind");
      TapUntilView(
          *game, [&game] { return Land0(*game).at("animals").at(0); }, e2e::kCollectView);
      game->Send(std::string("until exists ") + kInterstitial + " 2");
      game->Ok(std::string("until gone ") + kInterstitial + " 3");
      const int before = Red(*game);
      game->Ok("tap Canvas/MIDDLE_UI/GetRewardView/bg/normalRewardBtn");
      game->Ok(std::string("until view ") + kReward + " 10");
      game->Ok("wait 1");
      const int paid = Red(*game) - before;
      EXPECT_GE(paid, 0);
      EXPECT_LE(paid, ShownValue(kind)) << "collection " << collected << " of kind " << kind;
      best = std::max(best, paid);
      game->Ok(std::string("close ") + kReward);
      game->Ok("wait 1");
    }
  }
  EXPECT_EQ(collected, kCollections);
  // Five in a hundred direct collections pay from the rare range (300 … 1,500): in 200 of
  // them at least one does, but for a chance of 1 in 28,000.
  EXPECT_GE(best, 300);
}

}  // namespace
