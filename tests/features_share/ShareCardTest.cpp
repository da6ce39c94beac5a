// The share card: filled from its opening event, and its screen region captured as
// "/onMobileSavedScreen.png" at the end of the frame it opens in, again at every opening;
// without a screen reader nothing is written and nothing breaks.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "ShareFixture.h"
#include "platform/engine/Camera.h"
#include "platform/host/HostStandIn.h"
#include "platform/render/RawTextures.h"
#include "ui/UILayer.h"

using namespace game;

namespace share_test {
namespace {

class ShareCardTest : public ShareTest {
 protected:
  void Open(std::shared_ptr<platform::Texture2D> head, std::shared_ptr<platform::Texture2D> ewm,
            const std::string& name) {
    ui->ShowViewWithListener(UIPath::SHAREIMGPANELVIEW, EventMsgID::EVENT_GAME_InitShareImg,
                             {head, ewm, name});
  }
  void Reopen(std::shared_ptr<platform::Texture2D> head, std::shared_ptr<platform::Texture2D> ewm,
              const std::string& name) {
    ui->HideView(UIPath::SHAREIMGPANELVIEW);
    Seconds(0.5f);
    Open(std::move(head), std::move(ewm), name);
  }
  ShareImgPanelView* Card() {
    return ui->GetViewObject<ShareImgPanelView>(UIPath::SHAREIMGPANELVIEW);
  }
};

TEST_F(ShareCardTest, OpeningShowsTheHeadImageQrCodeAndNickname) {
  auto head = Filled(8, 8, {255, 0, 0, 255});
  auto ewm = Filled(16, 16, {0, 0, 0, 255});
  Open(head, ewm, "小牛");
  ShareImgPanelView* card = Card();
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(platform::render::RawTextures::Get(card->headRawImg->textureHandle()), head);
  EXPECT_EQ(platform::render::RawTextures::Get(card->ewmRawImg->textureHandle()), ewm);
  EXPECT_TRUE(card->headRawImg->enabled());
  EXPECT_EQ(card->texName->text(), "小牛");

  // A missing picture (no stored file yet) leaves the frame's default showing, and the old
  // picture is let go.
  const uint64_t oldHead = card->headRawImg->textureHandle();
  Reopen(nullptr, ewm, "小牛");
  EXPECT_EQ(card->headRawImg->textureHandle(), 0u);
  EXPECT_FALSE(card->headRawImg->enabled());
  EXPECT_EQ(platform::render::RawTextures::Get(oldHead), nullptr);
}

TEST_F(ShareCardTest, CardRegionIsCapturedAtTheEndOfTheOpeningFrameAndRewrittenEachOpening) {
  InstallScreen({10, 200, 30, 255});
  Open(Filled(8, 8, {255, 0, 0, 255}), Filled(8, 8, {0, 0, 0, 255}), "小牛");
  EXPECT_FALSE(std::filesystem::exists(SavedScreenPath()));  // not before the frame's end
  Frames(1);
  // The card (760 × 1160, 110 above the middle) in the middle of the 1080 × 1920 screen, from
  // its lower-left corner.
  ASSERT_EQ(reads.size(), 1u);
  EXPECT_EQ(reads[0], (ScreenRegion{160, 490, 760, 1160}));
  auto saved = SavedScreen();
  ASSERT_NE(saved, nullptr);
  EXPECT_EQ(saved->width(), 760);
  EXPECT_EQ(saved->height(), 1160);
  EXPECT_EQ(saved->GetPixel(5, 5), (platform::Rgba8{10, 200, 30, 255}));

  Frames(5);
  EXPECT_EQ(reads.size(), 1u);  // once per opening

  InstallScreen({250, 240, 0, 255});
  Reopen(Filled(8, 8, {255, 0, 0, 255}), Filled(8, 8, {0, 0, 0, 255}), "小牛");
  Frames(1);
  ASSERT_EQ(reads.size(), 2u);
  saved = SavedScreen();
  ASSERT_NE(saved, nullptr);
  EXPECT_EQ(saved->GetPixel(5, 5), (platform::Rgba8{250, 240, 0, 255}));
}

TEST_F(ShareCardTest, RegionFollowsTheCanvasScaleOnASmallerScreen) {
  platform::Screen::SetSize(540, 960);
  Frames(1);
  InstallScreen({1, 2, 3, 255});
  Open(nullptr, nullptr, "");
  Frames(1);
  ASSERT_EQ(reads.size(), 1u);
  EXPECT_EQ(reads[0], (ScreenRegion{80, 245, 380, 580}));
}

TEST_F(ShareCardTest, WithoutAScreenReaderNothingIsWrittenAndTheCardStillWorks) {
  Open(Filled(8, 8, {255, 0, 0, 255}), nullptr, "小牛");
  Frames(3);
  EXPECT_FALSE(std::filesystem::exists(SavedScreenPath()));
  EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "no front end reads the screen"));
  EXPECT_TRUE(ui->IsShow(UIPath::SHAREIMGPANELVIEW));

  // A reader that fails is the same: logged, nothing written.
  platform::ScreenCapture::SetProvider(
      [](int, int, int, int) -> std::unique_ptr<platform::Texture2D> {
        throw std::runtime_error("renderer gone");
      });
  Reopen(nullptr, nullptr, "小牛");
  Frames(2);
  EXPECT_FALSE(std::filesystem::exists(SavedScreenPath()));
  EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "renderer gone"));
}

TEST_F(ShareCardTest, ShareButtonsSendTheSavedCardToAFriendOrTheMomentsAndCloseHides) {
  platform::HostStandIn host(platform::HostSettings{}, http.get());
  Open(nullptr, nullptr, "小牛");
  Frames(2);
  platform::GameObject* root = ui->GetViewObject(UIPath::SHAREIMGPANELVIEW);
  Tap(root->FindChild("GameObject/Panel (1)/ShareHybtn"));
  Tap(root->FindChild("GameObject/Panel (1)/SharePyqbtn"));
  ASSERT_EQ(host.shares().size(), 2u);
  EXPECT_EQ(host.shares()[0].type, "0");
  EXPECT_EQ(host.shares()[1].type, "1");
  EXPECT_EQ(host.shares()[0].imagePath, SavedScreenPath());

  Tap(root->FindChild("Close"));
  Seconds(0.5f);
  EXPECT_FALSE(ui->IsShow(UIPath::SHAREIMGPANELVIEW));
}

}  // namespace
}  // namespace share_test
