// The lucky wheel played through the headless driver against the server on loopback: a
// player past the guide pays one spin with a rewarded video, the wheel stops and the reward
// popup credits what the server decided.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "e2e/DeviceTest.h"

using nlohmann::json;

namespace {

constexpr const char* kWheel = "UI/MIDDLE_UI/TurnTableView";
constexpr const char* kReward = "UI/TOP_UI/RewardView";
constexpr const char* kSpin = "Canvas/MIDDLE_UI/TurnTableView/parent/StartRotate";

class WheelEndToEndTest : public e2e::DeviceTest {
 protected:
  void SetUp() override {
    DeviceTest::SetUp();
    StartServer();
  }
  server::Player ServerPlayer() {
    server::Player out;
    server->store().Read([&](server::StoreTx& tx) { out = *tx.FindPlayer(playerId); });
    return out;
  }
};

TEST_F(WheelEndToEndTest, APlayerPastTheGuideSpinsOnceAndIsCredited) {
  auto game = PlayerPastTheGuide("spinner");
  game->Ok(std::string("open ") + kWheel);
  game->Ok(std::string("until view ") + kWheel + " 5");
  game->Ok("wait 1");
  const json before = game->Ok("state").at("state");
  const int spins = before.at("sUserData").at("LuckyWheelCount");
  ASSERT_GT(spins, 0);
  const server::Player was = ServerPlayer();

  game->Ok("ad millis 1000");
  game->Ok(std::string("tap ") + kSpin);
  game->Ok(std::string("until view ") + kReward + " 20");
  game->Ok("wait 2");

  const server::Player now = ServerPlayer();
  EXPECT_EQ(now.wheelSpinsToday, was.wheelSpinsToday + 1);
  EXPECT_GT(now.red + now.diamond, was.red + was.diamond);
  const json after = game->Ok("state").at("state");
  EXPECT_EQ(after.at("sUserData").at("LuckyWheelCount").get<int>(), spins - 1);
  // The popup credited the player with what the server granted.
  EXPECT_EQ(after.at("sUserData").at("Red").get<int64_t>() -
                before.at("sUserData").at("Red").get<int64_t>(),
            now.red - was.red);
  EXPECT_EQ(after.at("sUserData").at("Diamond").get<int64_t>() -
                before.at("sUserData").at("Diamond").get<int64_t>(),
            now.diamond - was.diamond);
}

}  // namespace
