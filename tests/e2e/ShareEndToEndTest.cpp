// Inviting through the headless driver against the server on loopback: the HUD's invite button
// opens the invite reward view, whose button opens the share card once the QR code picture is
// there; the card is captured into the phone's data folder as the picture the WeChat share
// sends — the card as the screen shows it, at its size.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "e2e/DeviceTest.h"
#include "platform/engine/Resources.h"
#include "platform/image/Png.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

constexpr const char* kInvite = "UI/MIDDLE_UI/InviteReward";
constexpr const char* kCard = "UI/MIDDLE_UI/ShareImgPanelView";
constexpr const char* kCardPanel = "Canvas/MIDDLE_UI/ShareImgPanelView/GameObject/Panel";

std::unique_ptr<platform::Texture2D> ReadPng(const fs::path& file) {
  std::string bytes;
  if (!platform::ReadFileText(file.string(), bytes)) return nullptr;
  return platform::DecodePng(bytes);
}

class ShareEndToEndTest : public e2e::ShippedServerTest {};

TEST_F(ShareEndToEndTest, TheInvitedCardIsCapturedIntoTheDataFolderAsTheScreenShowsIt) {
  auto game = PlayerPastTheGuide("sharer");
  const fs::path phone = root / "phone-2";
  // The HUD makes the QR code picture when it is set up.
  for (int i = 0; i < 60 && !fs::exists(phone / "WxShareImg.png"); ++i) game->Ok("wait 0.5");
  ASSERT_TRUE(fs::exists(phone / "WxShareImg.png"));

  game->Ok("tap Canvas/BASE_UI/GameView/InviteBtn");
  game->Ok(std::string("until view ") + kInvite + " 5");
  game->Ok("wait 1");
  game->Ok("tap Canvas/MIDDLE_UI/InviteReward/bg/InviteBtn");
  game->Ok(std::string("until view ") + kCard + " 5");
  game->Ok("wait 1");

  const fs::path saved = phone / "onMobileSavedScreen.png";
  ASSERT_TRUE(fs::exists(saved));
  std::unique_ptr<platform::Texture2D> card = ReadPng(saved);
  ASSERT_NE(card, nullptr);
  const json rect = game->Ok(std::string("rect ") + kCardPanel).at("rect");
  auto pixels = [&rect](const char* key) {
    return static_cast<int>(std::lround(rect.at(key).get<double>()));
  };
  EXPECT_EQ(card->width(), pixels("width"));
  EXPECT_EQ(card->height(), pixels("height"));

  // The same region of a screenshot: nothing on the card moves, so the pictures agree (rows
  // turned the wrong way up or a shifted region would not).
  const fs::path shot = root / "shot.png";
  game->Ok("screenshot " + shot.string());
  std::unique_ptr<platform::Texture2D> screen = ReadPng(shot);
  ASSERT_NE(screen, nullptr);
  const int left = pixels("x");
  const int top = screen->height() - (pixels("y") + card->height());
  int same = 0;
  for (int y = 0; y < card->height(); ++y)
    for (int x = 0; x < card->width(); ++x) {
      platform::Rgba8 a = card->GetPixel(x, y), b = screen->GetPixel(left + x, top + y);
      if (std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) < 24) ++same;
    }
  EXPECT_GT(same, card->width() * card->height() * 95 / 100);
}

}  // namespace
