// Every picture a player past the guide meets drawn, through the driver against the server on
// loopback: the treasure bowl's prize pictures, the chip wheel and the chip reward popup after
// a video that brought a chip, the all-players record's head images and the player info's
// head image. A picture shown is a real one (not a blank box, no loading clock after its
// fetch answered), in the driver's account of the node and in the screenshot.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "e2e/DeviceTest.h"
#include "platform/image/Png.h"

using nlohmann::json;

namespace {

class PicturesEndToEndTest : public e2e::DeviceTest {
 protected:
  // The node draws a real picture fetched at run time, and the screenshot shows more than one
  // flat colour in its rectangle.
  void ExpectPictureDrawn(e2e::DriverProcess& game, const std::string& node) {
    SCOPED_TRACE(node);
    const json sprite = game.Ok("sprite " + node);
    EXPECT_TRUE(sprite.at("shown").get<bool>());
    EXPECT_TRUE(sprite.at("picture").get<bool>());
    EXPECT_TRUE(sprite.at("drawn").get<bool>());
    const json r = game.Ok("rect " + node).at("rect");
    const std::string shot = (root / "shot.png").string();
    game.Ok("screenshot " + shot);
    std::ifstream in(shot, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    const auto picture = platform::DecodePng(bytes.str());
    ASSERT_NE(picture, nullptr);
    // The inner part of the rectangle (its border may be smoothed into what lies around it).
    const int x0 = static_cast<int>(r.at("x").get<float>()) + 2;
    const int y0 = static_cast<int>(r.at("y").get<float>()) + 2;
    const int x1 = static_cast<int>(r.at("x").get<float>() + r.at("width").get<float>()) - 2;
    const int y1 = static_cast<int>(r.at("y").get<float>() + r.at("height").get<float>()) - 2;
    ASSERT_LT(x0, x1);
    ASSERT_LT(y0, y1);
    std::map<uint32_t, int> colours;
    int pixels = 0;
    for (int y = std::max(0, y0); y < std::min(picture->height(), y1); ++y)
      for (int x = std::max(0, x0); x < std::min(picture->width(), x1); ++x) {
        const platform::Rgba8 p = picture->GetPixel(x, picture->height() - 1 - y);
        ++colours[uint32_t(p.r >> 3) << 10 | uint32_t(p.g >> 3) << 5 | uint32_t(p.b >> 3)];
        ++pixels;
      }
    int most = 0;
    for (const auto& [colour, n] : colours) most = std::max(most, n);
    EXPECT_LT(most, pixels * 95 / 100) << "a flat box where a picture should be";
  }
  // The loading clock of a picture whose fetch has answered is put away.
  static void ExpectNoClock(e2e::DriverProcess& game, const std::string& node) {
    const json answer = game.Send("sprite " + node);
    // A clock switched off is not found as an active node at all.
    if (answer.value("ok", false)) {
      EXPECT_FALSE(answer.at("shown").get<bool>()) << node;
    }
  }
};

TEST_F(PicturesEndToEndTest, EveryPictureAPlayerMeetsIsDrawn) {
  // Every rewarded video brings one chip, no TJHC money: the chip wheel follows each.
  StartServer(R"({"chips": {"videoPieceChancePercent": 100, "videoTjhcChancePercent": 0}})");
  auto game = PlayerPastTheGuide("pictures");

  // The treasure bowl: each prize row shows its prize picture.
  game->Ok("open UI/MIDDLE_UI/ChipView");
  game->Ok("wait 2");
  const std::string rows = "Canvas/MIDDLE_UI/ChipView/parent/Middle/Viewport/Content/Chip";
  for (int i = 0; i < 4; ++i) {
    ExpectPictureDrawn(*game, rows + std::to_string(i) + "/left/bg/icon");
    ExpectNoClock(*game, rows + std::to_string(i) + "/left/bg/update");
  }
  game->Ok("close UI/MIDDLE_UI/ChipView");
  game->Ok("wait 1");

  // A video from the HUD's button brings a chip: the reward popup, then the chip wheel.
  const std::string videoButton = "Canvas/BASE_UI/GameView/ADRewardBtn";
  game->Ok("ad millis 1000");
  // The button comes back after its cycle time; a player taps it once it is there.
  bool tapped = false;
  for (int i = 0; i < 60 && !tapped; ++i) {
    const json answer = game->Send("tap " + videoButton);
    tapped = answer.value("ok", false);
    if (tapped) break;
    if (answer.value("error", "").find("AutoOpenView") != std::string::npos)
      PutAwayTheAutoOffer(*game);  // the idle player's offer came first
    else
      game->Ok("wait 5");
  }
  ASSERT_TRUE(tapped);
  game->Ok("until view UI/TOP_UI/RewardView 20");
  // The popup brings an interstitial, which closes by itself; a player waits for it.
  game->Send("until exists AdSdkInterstitialOverlay 2");
  game->Ok("until gone AdSdkInterstitialOverlay 5");
  game->Ok("wait 1");
  game->Ok("tap Canvas/TOP_UI/RewardView");
  game->Ok("until view UI/TOP_UI/TurnTableRewardView 10");
  game->Ok("wait 0.5");
  for (int i = 1; i <= 4; ++i) {
    const std::string chip =
        "Canvas/TOP_UI/TurnTableRewardView/bg/turnTableBG/chip" + std::to_string(i);
    ExpectPictureDrawn(*game, chip);
    ExpectNoClock(*game, chip + "/update");
  }
  game->Ok("until view UI/TOP_UI/ChipRewardView 15");
  game->Ok("wait 1");
  ExpectPictureDrawn(*game, "Canvas/TOP_UI/ChipRewardView/bg/itemP/Item/chip");
  ExpectNoClock(*game, "Canvas/TOP_UI/ChipRewardView/bg/itemP/Item/chip/update");
  game->Ok("close UI/TOP_UI/ChipRewardView");
  game->Ok("wait 3");

  // The all-players record: a paid withdrawal shows its player's head image.
  server->store().Write([&](server::StoreTx& tx) {
    server::Withdrawal paid;
    paid.playerId = playerId;
    paid.tierId = 1;
    paid.amountFen = 30;
    paid.createdAt = paid.decidedAt = e2e::kServerStart;
    tx.InsertWithdrawal(paid);
  });
  game->Ok("tap Canvas/BASE_UI/GameView/recordBtn");
  game->Ok("until view UI/MIDDLE_UI/FullServiceRecordingView 10");
  game->Ok("wait 2");
  const std::string row =
      "Canvas/MIDDLE_UI/FullServiceRecordingView/parent/Middle/Viewport/Content/Page0/Item0";
  ExpectPictureDrawn(*game, row + "/iconbg/icon/headIcon");
  game->Ok("close UI/MIDDLE_UI/FullServiceRecordingView");
  game->Ok("wait 1");

  // The player info: the player's own head image.
  game->Ok("tap Canvas/BASE_UI/GameView/userData/exp");
  game->Ok("until view UI/MIDDLE_UI/UserInfoView 10");
  game->Ok("wait 1");
  ExpectPictureDrawn(*game, "Canvas/MIDDLE_UI/UserInfoView/parent/user/info/iconbg/icon/headIcon");
}

}  // namespace
