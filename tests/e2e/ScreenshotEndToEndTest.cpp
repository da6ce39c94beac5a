// What a person would see: the login view, the loading view and the game view drawn
// offscreen by the client (the picture its window shows) and read back from the PNG.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "e2e/DriverProcess.h"
#include "e2e/LoopbackServer.h"
#include "platform/crypto/Random.h"
#include "platform/engine/Resources.h"
#include "platform/image/Png.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

struct Region {
  int x, y, width, height;  // screen pixels, y from the bottom as the driver gives them
};

// Pixels of the region that differ clearly from its most common colour: the ink of a label on
// its button, of a bar on its track.
int Ink(const platform::Texture2D& picture, const Region& r) {
  std::map<uint32_t, int> counts;
  auto key = [](platform::Rgba8 c) { return (c.r >> 4) << 8 | (c.g >> 4) << 4 | (c.b >> 4); };
  auto at = [&](int x, int y) { return picture.GetPixel(x, picture.height() - 1 - y); };
  for (int y = r.y; y < r.y + r.height; ++y)
    for (int x = r.x; x < r.x + r.width; ++x) ++counts[key(at(x, y))];
  uint32_t common = 0;
  int most = 0;
  for (auto [colour, n] : counts)
    if (n > most) most = n, common = colour;
  int ink = 0;
  for (int y = r.y; y < r.y + r.height; ++y)
    for (int x = r.x; x < r.x + r.width; ++x) {
      uint32_t c = key(at(x, y));
      int d = std::abs(int(c >> 8) - int(common >> 8)) +
              std::abs(int(c >> 4 & 15) - int(common >> 4 & 15)) +
              std::abs(int(c & 15) - int(common & 15));
      if (d >= 6) ++ink;
    }
  return ink;
}

class ScreenshotEndToEndTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = fs::temp_directory_path() /
           ("idlefarm-shots-" + platform::crypto::RandomString(10, "abcdefghijklmnop"));
    fs::create_directories(root);
    server = std::make_unique<e2e::LoopbackServer>(1'798'000'000);
    game = std::make_unique<e2e::DriverProcess>(
        (root / "phone").string(), server->baseUrl(),
        std::vector<std::string>{"--set", "host.wechatIdentity=henry"});
  }
  void TearDown() override {
    game.reset();
    std::error_code error;
    fs::remove_all(root, error);
  }

  std::unique_ptr<platform::Texture2D> Shoot(const std::string& name) {
    const std::string file = (root / (name + ".png")).string();
    json answer = game->Ok("screenshot " + file);
    EXPECT_EQ(answer.at("width"), 1080);
    std::string bytes;
    EXPECT_TRUE(platform::ReadFileText(file, bytes));
    auto picture = platform::DecodePng(bytes);
    EXPECT_TRUE(picture) << file;
    return picture;
  }
  Region RectOf(const std::string& node) {
    json r = game->Ok("rect " + node).at("rect");
    return {int(r.at("x").get<float>()), int(r.at("y").get<float>()),
            int(r.at("width").get<float>()), int(r.at("height").get<float>())};
  }

  fs::path root;
  std::unique_ptr<e2e::LoopbackServer> server;
  std::unique_ptr<e2e::DriverProcess> game;
};

TEST_F(ScreenshotEndToEndTest, TheLoginLoadingAndGameViewsShowTheirLabelsAndBars) {
  game->Ok("until view UI/TIP_UP_UI/PrivacyAgreementView 30");
  game->Ok("wait 1");
  auto agreement = Shoot("agreement");
  ASSERT_TRUE(agreement);
  // The agreement's text and its accept button's label are drawn.
  EXPECT_GT(Ink(*agreement, RectOf("Canvas/TIP_UP_UI/PrivacyAgreementView/bg/HideBtn/Text")), 200);
  game->Ok("tap Canvas/TIP_UP_UI/PrivacyAgreementView/bg/HideBtn");
  game->Ok("until view UI/TOP_UI_UP/APView 5");
  game->Ok("wait 1");
  game->Ok("tap Canvas/TOP_UI_UP/APView/bg/rightBtn");
  game->Ok("wait 1");

  auto login = Shoot("login");
  ASSERT_TRUE(login);
  const Region button = RectOf("Canvas/BASE_UI/MainView/WeinXInLogin");
  EXPECT_GT(Ink(*login, RectOf("Canvas/BASE_UI/MainView/WeinXInLogin/Text")), 200);
  // The button stands out from the screen around it.
  const Region around{button.x, button.y, button.width, button.height * 3};
  EXPECT_GT(Ink(*login, around), button.width * button.height / 4);

  game->Ok("tap Canvas/BASE_UI/MainView/WeinXInLogin");
  game->Ok("until view UI/TIP_UI/LoadingView 30");
  game->Ok("frames 20");
  auto loading = Shoot("loading");
  ASSERT_TRUE(loading);
  // The bar has started to fill: its filled part differs from its empty track.
  EXPECT_GT(Ink(*loading, RectOf("Canvas/TIP_UI/LoadingView/percent")), 100);

  game->Ok("until view UI/BASE_UI/GameView 60");
  game->Ok("wait 1");
  auto farm = Shoot("game");
  ASSERT_TRUE(farm);
  EXPECT_GT(Ink(*farm, {0, 0, farm->width(), farm->height()}), 1000);
  // The HUD's counters carry the player's values from the server, and are drawn.
  const json state = game->Ok("state").at("state").at("sUserData");
  const std::string hud = "Canvas/BASE_UI/GameView/userData/";
  for (const auto& [counter, field] :
       {std::pair{"coin/coinTex", "Diamond"}, std::pair{"red/redTex", "Red"},
        std::pair{"exp/expTex", "Exp"}}) {
    EXPECT_EQ(game->Ok("text " + hud + counter).at("text"),
              std::to_string(state.at(field).get<int>()))
        << counter;
    EXPECT_GT(Ink(*farm, RectOf(hud + counter)), 30) << counter;
  }
  EXPECT_EQ(game->Ok("text " + hud + "exp/level").at("text"), "1");
}

}  // namespace
