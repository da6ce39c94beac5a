// The lucky wheel played through the headless driver against the server on loopback: a
// player past the guide pays one spin with a rewarded video, the wheel stops and the reward
// popup credits what the server decided.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "e2e/DeviceTest.h"
#include "platform/image/Png.h"

using nlohmann::json;

namespace {

constexpr const char* kWheel = "UI/MIDDLE_UI/TurnTableView";
constexpr const char* kReward = "UI/TOP_UI/RewardView";
constexpr const char* kSpin = "Canvas/MIDDLE_UI/TurnTableView/parent/StartRotate";
constexpr const char* kWheelFrame = "Canvas/MIDDLE_UI/TurnTableView/parent/title";

class WheelEndToEndTest : public e2e::ShippedServerTest {
 protected:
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

  // The wheel stopped with the won prize's sector under the pointer at its top: the sector's
  // colour shows just inside the rim there (the atlas's "WheelDisc", sectors 1, 2, 3, 5).
  game->Ok(std::string("close ") + kReward);
  game->Ok("wait 1");
  // The wheel's frame, which does not turn: the disc (720 of its 760) is centred in it.
  const json frame = game->Ok(std::string("rect ") + kWheelFrame).at("rect");
  const std::string shot = (root / "wheel.png").string();
  game->Ok("screenshot " + shot);
  std::ifstream file(shot, std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(file), {}};
  auto picture = platform::DecodePng(bytes);
  ASSERT_NE(picture, nullptr);
  const double size = frame.at("width").get<double>();
  const double cx = frame.at("x").get<double>() + size / 2;
  const double cy = frame.at("y").get<double>() + frame.at("height").get<double>() / 2;
  const double under = cy + 0.9 * (size * 720 / 760) / 2;  // 0.9 of the radius up
  const platform::Rgba8 seen =
      picture->GetPixel(static_cast<int>(cx), picture->height() - static_cast<int>(under));
  const int64_t diamond = now.diamond - was.diamond, red = now.red - was.red;
  const platform::Rgba8 sector = diamond > 60  ? platform::Rgba8{0xBF, 0x36, 0x0C, 255}
                                 : diamond > 0 ? platform::Rgba8{0x15, 0x65, 0xC0, 255}
                                 : red > 500   ? platform::Rgba8{0x6A, 0x1B, 0x9A, 255}
                                               : platform::Rgba8{0x2E, 0x7D, 0x32, 255};
  EXPECT_NEAR(seen.r, sector.r, 24) << "red " << red << ", diamonds " << diamond;
  EXPECT_NEAR(seen.g, sector.g, 24);
  EXPECT_NEAR(seen.b, sector.b, 24);
}

}  // namespace
