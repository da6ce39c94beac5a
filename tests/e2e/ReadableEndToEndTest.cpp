// Every view as the player sees it, drawn offscreen through the headless driver: each visible
// label stands out from what is drawn behind it (a contrast ratio of at least 4.5 to 1) and
// stays inside its own rectangle.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "e2e/DeviceTest.h"
#include "platform/image/Png.h"

using nlohmann::json;

namespace {

constexpr double kReadable = 4.5;
// Glyph pixels allowed outside a label's rectangle: an accent or a descender, not a line.
constexpr int kOutsideSlack = 40;

class ReadableEndToEndTest : public e2e::ShippedServerTest {
 protected:
  // The labels of the view at `path` ("UI/MIDDLE_UI/SignInView") that are hard to read.
  static std::vector<std::string> Unreadable(e2e::DriverProcess& game, const std::string& path) {
    const std::string node = "Canvas/" + path.substr(3);
    std::vector<std::string> faults;
    const json labels = game.Ok("contrast " + node).at("labels");
    for (const json& label : labels) {
      const double contrast = label.at("contrast");
      const int outside = label.at("outside");
      if (contrast < kReadable || outside > kOutsideSlack)
        faults.push_back(
            label.at("node").get<std::string>() + " \"" + label.at("text").get<std::string>() +
            "\": contrast " + std::to_string(contrast) + " (" + label.value("colour", "") + " on " +
            label.value("behind", "") + "), " + std::to_string(outside) + " pixels outside");
    }
    return faults;
  }
  static std::string Join(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& line : lines) out += "  " + line + "\n";
    return out;
  }
};

TEST_F(ReadableEndToEndTest, TheAgreementAndThePermissionNoticeAreReadable) {
  auto game = Device("phone", "reader");
  game->Ok("until view UI/TIP_UP_UI/PrivacyAgreementView 30");
  game->Ok("wait 1");
  EXPECT_EQ(Join(Unreadable(*game, "UI/TIP_UP_UI/PrivacyAgreementView")), "");
  game->Ok("tap Canvas/TIP_UP_UI/PrivacyAgreementView/bg/HideBtn");
  game->Ok("until view UI/TOP_UI_UP/APView 5");
  game->Ok("wait 1");
  EXPECT_EQ(Join(Unreadable(*game, "UI/TOP_UI_UP/APView")), "");
  game->Ok("tap Canvas/TOP_UI_UP/APView/bg/rightBtn");
  game->Ok("wait 1");
  EXPECT_EQ(Join(Unreadable(*game, "UI/BASE_UI/MainView")), "");
}

TEST_F(ReadableEndToEndTest, EveryViewOverTheFarmIsReadable) {
  auto game = PlayerPastTheGuide("reader");
  EXPECT_EQ(Join(Unreadable(*game, "UI/BASE_UI/GameView")), "");
  // Back from the background after a quarter of an hour: the welcome-back strip.
  game->Ok("background 900");
  game->Ok("wait 0.5");
  ASSERT_TRUE(game->Send("tree Canvas/TIP_UI/WelcomeBack").value("ok", false));
  EXPECT_EQ(Join(Unreadable(*game, "UI/TIP_UI/WelcomeBack")), "");
  game->Ok("tap Canvas/TIP_UI/WelcomeBack");
  game->Ok("wait 0.5");
  EXPECT_FALSE(game->Send("tree Canvas/TIP_UI/WelcomeBack").value("ok", true));
  // A floating tip over a list: one back press tells how to quit.
  game->Ok("open UI/MIDDLE_UI/DailyTaskView");
  game->Ok("wait 1.5");
  game->Ok("key back");
  game->Ok("wait 0.3");
  EXPECT_EQ(Join(Unreadable(*game, "UI/TIP_UI")), "");
  game->Ok("close UI/MIDDLE_UI/DailyTaskView");
  game->Ok("wait 2.5");
  const char* views[] = {
      "UI/MIDDLE_UI/SignInView",
      "UI/MIDDLE_UI/TurnTableView",
      "UI/MIDDLE_UI/DailyRewardView",
      "UI/MIDDLE_UI/GenerateCattleView",
      "UI/MIDDLE_UI/DailyTaskView",
      "UI/MIDDLE_UI/CollectMoneyView",
      "UI/MIDDLE_UI/AddDiamondView",
      "UI/MIDDLE_UI/AddRedEnvelopeView",
      "UI/MIDDLE_UI/GetRewardView",
      "UI/MIDDLE_UI/LevelRewardView",
      "UI/MIDDLE_UI/UserInfoView",
      "UI/MIDDLE_UI/FullServiceRecordingView",
      "UI/MIDDLE_UI/CrabAddRewardView",
      "UI/MIDDLE_UI/InviteReward",
      "UI/MIDDLE_UI/ChipView",
      "UI/MIDDLE_UI/TJHCView",
      "UI/TOP_UI/RewardView",
      "UI/TOP_UI/PersonalRecordingView",
      "UI/TOP_UI/chipRuleView",
      "UI/TOP_UI/ChipRewardView",
      "UI/TOP_UI_UP/AutoOpenView",
      "UI/TOP_UI_UP/PromptRefreshView",
      "UI/TOP_UI_UP/S2CMSGTongYongView",
      "UI/TIP_UP_UI/TipsClickAdView",
  };
  std::string faults;
  for (const char* view : views) {
    // The idle offer comes after half a minute and dims whatever is below it.
    if (std::string(view) != "UI/TOP_UI_UP/AutoOpenView")
      game->Ok("close UI/TOP_UI_UP/AutoOpenView");
    game->Ok(std::string("open ") + view);
    game->Ok("wait 1.5");
    if (!Shows(*game, view)) {
      faults += std::string(view) + ": did not open\n";
      continue;
    }
    const auto unreadable = Unreadable(*game, view);
    if (!unreadable.empty()) faults += std::string(view) + ":\n" + Join(unreadable);
    game->Ok(std::string("close ") + view);
    game->Ok("wait 1");
  }
  EXPECT_EQ(faults, "");
}

TEST_F(ReadableEndToEndTest, TheVideoStandInsCountdownIsReadable) {
  auto game = PlayerPastTheGuide("watcher");
  game->Ok("open UI/MIDDLE_UI/TurnTableView");
  game->Ok("wait 1.5");
  game->Ok("ad millis 5000");
  game->Ok("tap Canvas/MIDDLE_UI/TurnTableView/parent/StartRotate");
  game->Ok("until exists AdSdkVideoOverlay 5");
  game->Ok("wait 0.5");
  const json labels = game->Ok("contrast AdSdkVideoOverlay").at("labels");
  ASSERT_FALSE(labels.empty());
  for (const json& label : labels)
    EXPECT_GE(label.at("contrast").get<double>(), kReadable) << label.dump();
}

TEST_F(ReadableEndToEndTest, TheExperienceBarShowsItsFillAtSevenOfAHundred) {
  auto game = PlayerPastTheGuide("learner", [](server::StoreTx&, server::Player& p) { p.exp = 7; });
  game->Ok("close UI/TOP_UI_UP/AutoOpenView");
  game->Ok("wait 1");
  const json bar = game->Ok("rect Canvas/BASE_UI/GameView/userData/exp/levelSlider").at("rect");
  const std::string shot = (root / "hud.png").string();
  game->Ok("screenshot " + shot);
  std::ifstream file(shot, std::ios::binary);
  auto picture = platform::DecodePng(std::string{std::istreambuf_iterator<char>(file), {}});
  ASSERT_NE(picture, nullptr);
  // The track is dark brown; the fill a bright green over the first 7 in 100 of it.
  const int x0 = static_cast<int>(bar.at("x").get<double>());
  const int width = static_cast<int>(bar.at("width").get<double>());
  const int y = picture->height() -
                static_cast<int>(bar.at("y").get<double>() + bar.at("height").get<double>() / 2);
  int filled = 0, beyond = 0;
  for (int x = x0; x < x0 + width; ++x) {
    const platform::Rgba8 p = picture->GetPixel(x, y);
    const bool green = p.g > 120 && p.g > p.r + 20;
    (x < x0 + width / 10 ? filled : beyond) += green;
  }
  EXPECT_GE(filled, width / 40) << "the fill at 7 of 100";
  EXPECT_LE(beyond, width / 20) << "and not much further";
}

}  // namespace
