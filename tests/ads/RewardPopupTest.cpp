#include <gtest/gtest.h>

#include "AdsFixture.h"
#include "platform/ads/BannerStrip.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransformUtility.h"
#include "support/DrawnPixels.h"

namespace ads_test {
namespace {

using game::AddRewardType;
using game::RewardType;
using game::RewardVideoCheckBack;
using game::sEventType;
using game::STypeFunction;

class RewardPopupTest : public AdsTest {
 protected:
  game::UserInfoSheet& Player() { return game::Global::Inst()->userData.sUserData; }
  static RewardVideoCheckBack Video(int red, int diamond, int exp) {
    RewardVideoCheckBack b;
    b.Red = red;
    b.Diamond = diamond;
    b.Exp = exp;
    return b;
  }
  std::vector<game::RewardItem*> ShownTiles() {
    std::vector<game::RewardItem*> out;
    for (game::RewardItem* item : Popup()->rewardItems)
      if (item->shown()) out.push_back(item);
    return out;
  }
  // The tiles a player sees on the popup's tile row: its tile nodes that are on, whether
  // filled or not.
  size_t VisibleTiles() {
    size_t n = 0;
    for (const auto& tile : Popup()->gameObject()->FindChild("bg/parent")->children())
      n += tile->activeInHierarchy();
    return n;
  }
  // The amounts drawn under the tiles: clusters of label ink across the band of the tiles'
  // labels (a label's own glyphs lie closer together than two labels).
  int DrawnAmounts(testing_support::DrawnPixels& screen) {
    platform::GameObject* bg = Popup()->gameObject()->FindChild("bg");
    auto* band =
        platform::EnsureRectTransform(*platform::GameObject::Create("band", bg->transform()));
    band->SetAnchoredPosition({0, -140});
    band->SetSizeDelta({640, 60});  // inside the panel's frame
    const testing_support::PixelBox box = screen.Of(band);
    platform::Destroy(band->gameObject());
    if (!box.pixels) return 0;
    int clusters = 0, gap = 1000;
    for (int x = 0; x < box.pixels->width(); ++x) {
      bool ink = false;
      for (int y = 0; y < box.pixels->height() && !ink; ++y) {
        const platform::Rgba8 p = box.pixels->GetPixel(x, y), b = box.pixels->GetPixel(0, y);
        ink = std::abs(p.r - b.r) + std::abs(p.g - b.g) + std::abs(p.b - b.b) > 200;
      }
      if (ink && gap > 12) ++clusters;
      gap = ink ? 0 : gap + 1;
    }
    return clusters;
  }
};

TEST_F(RewardPopupTest, OnlyTheGrantedCurrenciesShowATileLaidOutByTheirCount) {
  testing_support::DrawnPixels screen;
  struct Case {
    int red, diamond, exp;
    size_t tiles;
    float scale;
  };
  for (const Case& c :
       {Case{300, 0, 0, 1, 1.5f}, Case{300, 2, 0, 2, 1.1f}, Case{300, 2, 7, 3, 0.7f}}) {
    game::ShowRewardPopup(Video(c.red, c.diamond, c.exp), RewardType::VideoRewardData);
    Seconds(1);  // past the show animation
    ASSERT_TRUE(PopupOpen());
    // No chip or goal tile beside them (this reward grants neither): in the tree, and on
    // screen no amount ("0") under a tile that grants nothing.
    EXPECT_EQ(VisibleTiles(), c.tiles);
    EXPECT_EQ(DrawnAmounts(screen), static_cast<int>(c.tiles));
    auto tiles = ShownTiles();
    ASSERT_EQ(tiles.size(), c.tiles);
    for (game::RewardItem* t : tiles) {
      EXPECT_NEAR(t->GetRect()->sizeDelta().x, t->size.x * c.scale, 0.01f);
    }
    game::UIManager::Inst()->HideView(game::UIPath::REWARDVIEW);
    Frames(2);
    EXPECT_TRUE(ShownTiles().empty());
  }
}

// The reward panel's bottom and top on screen while a banner is shown at the top (rate 10)
// or the bottom (rate 0); the panel is back in its place once hidden.
class RewardPanelWithBannerTest : public RewardPopupTest,
                                  public testing::WithParamInterface<int> {};

TEST_P(RewardPanelWithBannerTest, MovesClearOfTheBannerButStaysOnScreen) {
  const int rate = GetParam();
  Player().BannerStatus = 1;
  game::Global::Inst()->gameConfig.cTopBannerRate = rate;
  game::AdSdkInit::Inst()->LoadFirstAds();
  Frames(2);
  game::ShowRewardPopup(Video(300, 0, 0), RewardType::VideoRewardData);
  Seconds(1);
  ASSERT_TRUE(game::Global::Inst()->isHaveBanner);
  auto* panel = Popup()->gameObject()->FindChild("bg")->GetComponent<platform::RectTransform>();
  platform::Canvas::ForceUpdateCanvases();
  platform::Vector3 corners[4];
  panel->GetWorldCorners(corners);
  const auto* cam = platform::RectTransformUtility::EventCameraOf(panel->gameObject());
  const float bottom = platform::RectTransformUtility::WorldToScreenPoint(cam, corners[0]).y;
  const float top = platform::RectTransformUtility::WorldToScreenPoint(cam, corners[1]).y;
  // All of it on the screen, and clear of the banner's strip.
  const float strip = static_cast<float>(platform::BannerStrip::HeightFor("1080x720", 1080));
  EXPECT_GE(bottom, rate == 10 ? -0.5f : strip);
  EXPECT_LE(top, rate == 10 ? 1920 - strip : 1920.5f);
  game::UIManager::Inst()->HideView(game::UIPath::REWARDVIEW);
  Seconds(1);
  EXPECT_FLOAT_EQ(panel->localPosition().y, 81);
}

INSTANTIATE_TEST_SUITE_P(TopAndBottom, RewardPanelWithBannerTest, testing::Values(10, 0));

TEST_F(RewardPopupTest, EachKindCreditsExactlyWhatWasGranted) {
  game::NormalGetRed red;
  red.data.Set("RedMoney", 120);
  red.data.Set("Exp", 3);
  game::ShowRewardPopup(red, RewardType::Red);
  Frames(2);
  game::AddRewardGetDiamond exp;
  exp.addRewardType = static_cast<int32_t>(AddRewardType::Exp);
  exp.addExp = 9;
  exp.addDiamond = 50;  // ignored: the grant is experience
  game::ShowRewardPopup(exp, RewardType::Diamond);
  Frames(2);
  game::ShowRewardPopup(int32_t{40}, RewardType::FreeR_D);
  Frames(2);
  game::NormalGetRed broken;
  broken.data.Set("RedMoney", 999);  // no "Exp": nothing is credited
  game::ShowRewardPopup(broken, RewardType::Red);
  Frames(2);
  EXPECT_EQ(Player().Red, 160);
  EXPECT_EQ(Player().Exp, 12);
  EXPECT_EQ(Player().Diamond, 0);
  // While open the amounts add up on the tiles.
  EXPECT_EQ(Popup()->Red, 160);
  EXPECT_EQ(Popup()->exp_, 12);
}

TEST_F(RewardPopupTest, ASecondRewardKeepsTheFirstOnesAdTipsAndHidingOpensThem) {
  RewardVideoCheckBack first = Video(100, 0, 0);
  first.popUpContent = game::TextMap<std::string>{{"title", "t"}, {"content", "c"}};
  game::ShowRewardPopup(first, RewardType::VideoRewardData);
  Frames(2);
  game::ShowRewardPopup(Video(0, 3, 0), RewardType::VideoRewardData);
  Frames(2);
  EXPECT_EQ(Player().Red, 100);
  EXPECT_EQ(Player().Diamond, 3);
  EXPECT_EQ(ShownTiles().size(), 2u);
  ASSERT_TRUE(Popup()->reward);
  EXPECT_TRUE(Popup()->reward->popUpContent);

  game::UIManager::Inst()->HideView(game::UIPath::REWARDVIEW);
  Frames(2);
  EXPECT_TRUE(game::UIManager::Inst()->IsShow(game::UIPath::TIPSCLICKADVIEW));
  EXPECT_FALSE(game::Global::Inst()->sss);
  game::UIManager::Inst()->HideView(game::UIPath::TIPSCLICKADVIEW);
  Frames(2);
  EXPECT_TRUE(game::Global::Inst()->sss);
  EXPECT_EQ(Popup()->Red, 0);
}

TEST_F(RewardPopupTest, APaymentRunsItsCallbackAndRecordsWithoutAPopup) {
  net.OnPrefix(platform::HttpMethod::Post, kBase + "/Game/NormalGetRes")
      .Reply(200, Envelope(R"({"Success":1})"));
  int paid = 0;
  STypeFunction::CommonGetRes(
      sEventType::SkipGrowth, AddRewardType::Diamond, -20, [&] { ++paid; }, true);
  Frames(3);
  EXPECT_EQ(paid, 1);
  EXPECT_EQ(Recorded(), std::vector<std::string>{"SkipGrowth"});
  EXPECT_FALSE(PopupOpen());
  auto body = Bodies("/Game/NormalGetRes");
  ASSERT_EQ(body.size(), 1u);
  EXPECT_EQ(body[0]["Num"], "-20");
  EXPECT_EQ(body[0]["ResType"], "1");
}

TEST_F(RewardPopupTest, OverlappingRequestsOfOneKindKeepTheirOwnState) {
  net.OnPrefix(platform::HttpMethod::Post, kBase + "/Game/NormalGetRes")
      .Reply(200, Envelope(R"({"Success":1})"))
      .After(3);
  std::vector<std::string> done;
  STypeFunction::CommonGetRes(
      sEventType::SkipGrowth, AddRewardType::Diamond, -20, [&] { done.push_back("paid"); }, true);
  STypeFunction::CommonGetRes(
      sEventType::CommonCrabBubble, AddRewardType::Exp, 4, [&] { done.push_back("bubble"); },
      false);
  Frames(8);
  EXPECT_EQ(done, (std::vector<std::string>{"paid", "bubble"}));
  EXPECT_EQ(Recorded(), std::vector<std::string>{"SkipGrowth"});  // only the first records
  EXPECT_EQ(Player().Exp, 4);
  EXPECT_EQ(Player().Diamond, 0);  // the payment is the caller's; the popup credits the bubble
  EXPECT_TRUE(PopupOpen());
}

TEST_F(RewardPopupTest, APlainRedEnvelopeIsShownAndRecorded) {
  net.OnPrefix(platform::HttpMethod::Post, kBase + "/Game/NormalGetRed")
      .Reply(200, R"({"code":"0","msg":"","data":{"RedMoney":80,"Exp":2}})");
  bool done = false;
  STypeFunction::CommonGetRed(
      sEventType::CommonGetCows, [&] { done = true; }, true);
  Frames(3);
  EXPECT_TRUE(done);
  EXPECT_EQ(Recorded(), std::vector<std::string>{"CommonGetCows"});
  EXPECT_EQ(Player().Red, 80);
  EXPECT_EQ(Player().Exp, 2);
}

}  // namespace
}  // namespace ads_test
