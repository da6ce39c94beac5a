// Every view as the player sees it, drawn offscreen through the headless driver: each visible
// label stands out from what is drawn behind it (a contrast ratio of at least 4.5 to 1) and
// stays inside its own rectangle.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "e2e/DeviceTest.h"

using nlohmann::json;

namespace {

constexpr double kReadable = 4.5;
// Glyph pixels allowed outside a label's rectangle: an accent or a descender, not a line.
constexpr int kOutsideSlack = 40;

class ReadableEndToEndTest : public e2e::DeviceTest {
 protected:
  void SetUp() override {
    DeviceTest::SetUp();
    StartServer();
  }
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

}  // namespace
