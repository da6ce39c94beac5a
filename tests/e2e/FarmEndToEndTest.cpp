// The farm played through the headless driver against the server on loopback: breeding from a
// factory, a calf that lives and grows on its land, a paid speed-up, the collection popup of a
// ripe animal, and the herd coming back after a restart.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "e2e/DeviceTest.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

constexpr const char* kGame = "UI/BASE_UI/GameView";
constexpr const char* kBreeding = "UI/MIDDLE_UI/GenerateCattleView";
constexpr const char* kCollect = "UI/MIDDLE_UI/GetRewardView";
constexpr const char* kPanel = "Canvas/BASE_UI/GameView/AnimalBaseView";
constexpr int kYellowCattle = 10001;  // 60 s of growth with the shipped server settings

class FarmEndToEndTest : public e2e::DeviceTest {
 protected:
  void SetUp() override {
    DeviceTest::SetUp();
    StartServer();
  }
  std::unique_ptr<e2e::DriverProcess> Device(const std::string& folder) {
    return DeviceTest::Device(folder, "farmer");
  }
  std::unique_ptr<e2e::DriverProcess> PlayerPastTheGuide() {
    return DeviceTest::PlayerPastTheGuide("farmer");
  }

  // The driver's farm description, or none while the farm cannot be observed.
  static std::optional<json> Farm(e2e::DriverProcess& game) {
    json answer = game.Send("farm");
    if (!answer.value("ok", false)) return std::nullopt;
    return answer.at("lands");
  }
  static bool LogHas(const json& lines, const std::string& part) {
    for (const json& l : lines)
      if (l.at("text").get<std::string>().find(part) != std::string::npos) return true;
    return false;
  }
};

TEST_F(FarmEndToEndTest, TheGameViewCarriesTheHiddenSpeedUpPanel) {
  auto game = Device("phone");
  FirstStartToTheFarm(*game);
  json tree = game->Ok(std::string("tree ") + kPanel).at("tree");
  EXPECT_EQ(tree.at("name"), "AnimalBaseView");
  // Hidden panels take no taps: the driver refuses a tap on its button.
  EXPECT_FALSE(game->Send(std::string("tap ") + kPanel + "/parent/getBtn").value("ok", true));
}

TEST_F(FarmEndToEndTest, ACalfIsBredGrowsRipensAndIsOfferedForCollection) {
  auto game = PlayerPastTheGuide();
  std::optional<json> lands = Farm(*game);
  if (!lands || BreedingLand(*lands) < 0)
    GTEST_SKIP() << "the farm scene has no observable lands with factories yet";
  const int land = BreedingLand(*lands);
  const size_t before = Land(*lands, land).at("animals").size();

  // The factory opens the breeding list; its first row breeds a yellow calf.
  game->Ok("tap " + Land(*lands, land).at("factory").get<std::string>());
  game->Ok(std::string("until view ") + kBreeding + " 5");
  game->Ok("wait 1");
  EXPECT_NE(game->Ok(std::string("text ") + e2e::kBreedingFirstRow).at("text"), "");
  game->Ok(std::string("tap ") + e2e::kBreedingFirstRow);
  json herd = Land(*Farm(*game), land).at("animals");
  ASSERT_EQ(herd.size(), before + 1);
  const json calf = herd.back();
  EXPECT_EQ(calf.at("kind"), kYellowCattle);
  EXPECT_EQ(calf.at("stage"), "BORN");
  EXPECT_EQ(game->Ok("state")
                .at("state")
                .at("cUserData")
                .at("AnimalLeft")
                .at(std::to_string(kYellowCattle)),
            9);
  // The list stays open for more breeding; its close button puts it away.
  EXPECT_TRUE(Shows(*game, kBreeding));
  game->Ok(std::string("tap ") + e2e::kBreedingClose);

  // It stands, then eats or walks, on its land, and is grown half-way.
  std::set<std::string> states;
  bool wasBig = false;
  for (int s = 0; s < 58; ++s) {
    game->Ok("wait 1");
    json now = Land(*Farm(*game), land).at("animals").at(before);
    states.insert(now.at("state").get<std::string>());
    wasBig = wasBig || now.at("stage") == "Big";
  }
  EXPECT_TRUE(states.count("Standing"));
  EXPECT_GE(states.size(), 2u);
  EXPECT_TRUE(wasBig);
  // Ripe at its full growing time, with the growth sound's step logged.
  game->Ok("until stage " + std::to_string(land) + " " + std::to_string(before) + " TakeAway 5");
  EXPECT_TRUE(LogHas(game->Ok("log").at("lines"), "进入可收取状态"));
}

TEST_F(FarmEndToEndTest, ASpedUpCalfRipensAndARipeOneOpensTheCollection) {
  auto game = PlayerPastTheGuide();
  std::optional<json> lands = Farm(*game);
  if (!lands || BreedingLand(*lands) < 0) GTEST_SKIP() << "no land with a factory";
  const int land = BreedingLand(*lands);
  const size_t before = Land(*lands, land).at("animals").size();
  // A new calf (after the two the player already keeps) is sped up with 20 of the 50 starting
  // diamonds; they go, and the calf ripens, when the server has granted the speed-up.
  game->Ok("wait 1");
  game->Ok("tap " + Land(*Farm(*game), land).at("factory").get<std::string>());
  game->Ok(std::string("until view ") + kBreeding + " 5");
  game->Ok("wait 1");
  game->Ok(std::string("tap ") + e2e::kBreedingFirstRow);
  game->Ok(std::string("tap ") + e2e::kBreedingClose);
  game->Ok("wait 1");
  game->Ok(std::string("tap ") + kPanel + "/parent/getBtn");
  game->Ok("until stage " + std::to_string(land) + " " + std::to_string(before) + " TakeAway 10");
  EXPECT_EQ(game->Ok("state").at("state").at("sUserData").at("Diamond"), 30);

  // A tap on a ripe animal opens the collection popup.
  game->Ok("wait 1");
  json ripe = Land(*Farm(*game), land).at("animals").at(before);
  game->Ok("tap-at " + std::to_string(ripe.at("screen")[0].get<float>()) + " " +
           std::to_string(ripe.at("screen")[1].get<float>()));
  game->Ok(std::string("until view ") + kCollect + " 5");
}

TEST_F(FarmEndToEndTest, TheHerdComesBackAfterARestartWithItsAges) {
  json herd;
  {
    auto game = PlayerPastTheGuide();
    std::optional<json> lands = Farm(*game);
    if (!lands || BreedingLand(*lands) < 0)
      GTEST_SKIP() << "the farm scene has no observable lands with factories yet";
    const int land = BreedingLand(*lands);
    game->Ok("tap " + Land(*lands, land).at("factory").get<std::string>());
    game->Ok(std::string("until view ") + kBreeding + " 5");
    game->Ok("wait 1");
    game->Ok(std::string("tap ") + e2e::kBreedingFirstRow);
    game->Ok(std::string("tap ") + e2e::kBreedingClose);
    game->Ok("wait 1");
    game->Ok(std::string("tap ") + kPanel + "/parent/getBtn");  // ripe now and after restarts
    game->Ok("wait 2");
    game->Ok("tap " + Land(*Farm(*game), land).at("factory").get<std::string>());
    game->Ok(std::string("until view ") + kBreeding + " 5");
    game->Ok("wait 1");
    game->Ok(std::string("tap ") + e2e::kBreedingFirstRow);
    game->Ok("wait 1");
    herd = Land(*Farm(*game), land);
    game->Ok("quit");
    EXPECT_EQ(game->WaitForExit(), 0);
  }
  auto game = Device("phone-2");
  game->Ok(std::string("until view ") + kGame + " 60");
  game->Ok("wait 1");
  const json back = Land(*Farm(*game), herd.at("id").get<int>());
  ASSERT_EQ(back.at("animals").size(), herd.at("animals").size());
  const int64_t now = game->Ok("clock advance 0").at("unix");
  for (size_t i = 0; i < herd.at("animals").size(); ++i) {
    const json& was = herd.at("animals")[i];
    const json& is = back.at("animals")[i];
    EXPECT_EQ(is.at("kind"), was.at("kind"));
    EXPECT_EQ(is.at("birth"), was.at("birth"));
    // The age follows from the stored birth stamp: wall-clock time counts, closed or not.
    EXPECT_NEAR(is.at("age").get<double>(),
                std::min<double>(now - is.at("birth").get<int64_t>(), is.at("total")), 3.0);
  }
  // The sped-up calf's stamp was moved back by its whole growing time: it is still ripe.
  EXPECT_EQ(back.at("animals")[herd.at("animals").size() - 2].at("stage"), "TakeAway");
}

}  // namespace
