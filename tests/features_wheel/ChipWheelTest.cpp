#include <gtest/gtest.h>

#include "WheelFixture.h"
#include "features/chips/ChipItemDataMgr.h"
#include "features/wheel/TurnTableRewardView.h"
#include "platform/image/Png.h"
#include "support/DrawnPixels.h"
#include "ui/GameViewTool.h"

namespace wheel_test {
namespace {

using game::RewardVideoCheckBack;
using game::TurnTableRewardView;
using game::UIPath;

RewardVideoCheckBack WithPieces(float tjhc, std::vector<std::string> categories) {
  RewardVideoCheckBack a;
  a.TJHC = tjhc;
  a.PieceData.push_back(std::nullopt);  // absent records are passed over
  for (auto& c : categories) {
    game::PieceRecord p;
    p.category = c;
    a.PieceData.push_back(p);
  }
  return a;
}

TEST(ChipWheelSector, FollowsTheMoneyThenTheFirstPiece) {
  TurnTableRewardView view;
  struct Case {
    float tjhc;
    std::vector<std::string> cats;
    int sector;
  };
  const Case cases[] = {{3, {"15day"}, 0}, {5, {}, 0},         {6, {}, 6},
                        {0, {"3day"}, 1},  {0, {"7day"}, 3},   {0, {"15day", "3day"}, 5},
                        {0, {"30day"}, 7}, {0, {"other"}, -1}, {0, {}, 0}};
  for (const Case& c : cases)
    EXPECT_EQ(view.CheckChip(WithPieces(c.tjhc, c.cats)), c.sector) << c.tjhc;
}

class ChipWheelTest : public WheelTest {};

TEST_F(ChipWheelTest, SpinsToTheCategoryThenOpensTheChipRewardInItsPlace) {
  game::GameViewTool::Inst()->ShowChipTurnTableView(WithPieces(0, {"15day"}));
  Frames(5);
  auto* view = ViewOf<TurnTableRewardView>(UIPath::TURNTABLEREWARDVIEW);
  ASSERT_NE(view, nullptr);
  EXPECT_FLOAT_EQ(view->turnTable->GetMinTime(), 0.1f);
  ASSERT_EQ(view->_chipItemDatas.size(), 2u);
  for (int i = 0; i < 1000 && !IsShown(UIPath::CHIPREWARDVIEW); ++i) Frames(1);
  EXPECT_TRUE(IsShown(UIPath::CHIPREWARDVIEW));
  EXPECT_FALSE(IsShown(UIPath::TURNTABLEREWARDVIEW));
}

// The treasure bowl's four prizes, each with a picture of one colour.
class ChipWheelPicturesTest : public WheelTest {
 protected:
  // Colours no sprite of the wheel uses, matched closely (the pictures are drawn unmodulated).
  static constexpr platform::Rgba8 kColours[4] = {
      {250, 0, 250, 255}, {0, 250, 250, 255}, {20, 20, 240, 255}, {120, 0, 250, 255}};
  static constexpr const char* kCategories[4] = {"3day", "7day", "15day", "30day"};

  void SetUp() override {
    WheelTest::SetUp();
    game::ChipItemDataMgr::Reset();
    game::GetJBPDataCheckBack bowl;
    for (int i = 0; i < 4; ++i) {
      game::PieceRecord p;
      p.id = std::to_string(i + 1);
      p.category = kCategories[i];
      p.url = ads_test::kBase + "prize" + p.id + ".png";
      platform::Texture2D picture(2, 2);
      for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x) picture.SetPixel(x, y, kColours[i]);
      net.On(platform::HttpMethod::Get, p.url).Reply(200, platform::EncodePng(picture));
      bowl.PieceData.push_back(p);
    }
    game::ChipItemDataMgr::Inst().DoRefresh(bowl);
  }
  void TearDown() override {
    game::ChipItemDataMgr::Reset();
    WheelTest::TearDown();
  }
};

TEST_F(ChipWheelPicturesTest,
       TheWheelShowsEveryPrizePictureAndStopsWithTheCategoryUnderThePointer) {
  testing_support::DrawnPixels screen;
  for (int prize = 0; prize < 4; ++prize) {
    SCOPED_TRACE(kCategories[prize]);
    game::GameViewTool::Inst()->ShowChipTurnTableView(WithPieces(0, {kCategories[prize]}));
    Frames(3);
    auto* view = ViewOf<TurnTableRewardView>(UIPath::TURNTABLEREWARDVIEW);
    ASSERT_NE(view, nullptr);
    // Four chips, each drawn with its prize's picture and no loading clock.
    ASSERT_EQ(view->chips.size(), 4u);
    for (int i = 0; i < 4; ++i) {
      EXPECT_FALSE(view->chips[i]->updateImg->activeSelf());
      EXPECT_GT(screen.Of(view->chips[i]->image->rectTransform()).Share(kColours[i], 12), 0.5) << i;
    }
    // Spin until the wheel stands still; the chip under the pointer is the category's prize.
    int frames = 0;
    while (view->turnTable->turnTable.CurState() == game::TurnTableObj::State::None &&
           frames++ < 200)
      Frames(1);
    while (view->turnTable->turnTable.CurState() != game::TurnTableObj::State::None &&
           frames++ < 2000)
      Frames(1);
    ASSERT_TRUE(IsShown(UIPath::TURNTABLEREWARDVIEW));
    auto* pointer =
        view->gameObject()->FindChild("bg/pointer")->GetComponent<platform::RectTransform>();
    // A strip across the chips' ring right below the pointer's tip.
    auto* probe =
        platform::GameObject::Create("probe", view->gameObject()->FindChild("bg")->transform());
    auto* rt = platform::EnsureRectTransform(*probe);
    rt->SetSizeDelta({12, 120});
    rt->SetAnchoredPosition({pointer->anchoredPosition().x, 230});
    // The stop may be off the sector's middle by the spread, so the chip's sparkle can reach
    // into the strip: the category's colour is much of it, and no other prize shows there.
    const testing_support::PixelBox under = screen.Of(rt);
    EXPECT_GT(under.Share(kColours[prize], 12), 0.4);
    for (int other = 0; other < 4; ++other) {
      if (other != prize) {
        EXPECT_LT(under.Share(kColours[other]), 0.02) << other;
      }
    }
    platform::Destroy(probe);
    for (int i = 0; i < 200 && !IsShown(UIPath::CHIPREWARDVIEW); ++i) Frames(1);
    game::UIManager::Inst()->HideView(UIPath::CHIPREWARDVIEW);
    Frames(160);  // the chips' fly-in to the HUD is over
  }
}

}  // namespace
}  // namespace wheel_test
