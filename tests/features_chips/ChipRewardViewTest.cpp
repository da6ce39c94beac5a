// The chip reward pop-up: one item for the TJHC money and one per piece record, closed only
// after its show animation, its items removed when it closes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ChipFixture.h"
#include "data/records/RewardReplies.h"
#include "features/chips/ChipRewardView.h"
#include "platform/image/Png.h"
#include "platform/ui/Text.h"
#include "support/DrawnPixels.h"
#include "ui/GameViewTool.h"
#include "ui/UILayer.h"

using namespace game;

namespace chips_test {
namespace {

using ChipRewardViewTest = ChipTest;

PieceRecord Piece(const std::string& id, const std::string& title, const std::string& pieces) {
  PieceRecord p;
  p.id = id;
  p.title = title;
  p.pieces = pieces;
  return p;
}

std::vector<std::string> Labels(const ChipRewardView* view) {
  std::vector<std::string> labels;
  for (auto* node : view->Items())
    labels.push_back(node->FindChild("num")->GetComponent<platform::Text>()->text());
  return labels;
}

TEST_F(ChipRewardViewTest, ShowsTheTJHCMoneyAndEveryPieceAndClosesOnlyAfterItsAnimation) {
  RewardVideoCheckBack reward;
  reward.TJHC = 150;
  reward.PieceData = {Piece("1", "三天大奖", "2"), std::nullopt, Piece("4", "月度大奖", "1")};
  GameViewTool::Inst()->ShowChipReward(reward);
  Frames(1);
  auto* view = ui->GetViewObject<ChipRewardView>(UIPath::CHIPREWARDVIEW);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(Labels(view),
            (std::vector<std::string>{"1.5元", "三天大奖碎片\n2个", "月度大奖碎片\n1个"}));
  EXPECT_EQ(view->chipNum, 2);
  // The picture keeps the fixed width.
  auto* chip = view->Items()[1]->FindChild("chip")->GetComponent<platform::RectTransform>();
  EXPECT_FLOAT_EQ(chip->sizeDelta().x, ChipRewardView::kItemWidth);

  // A tap during the show animation is ignored.
  Tap(view->gameObject()->FindChild("bg/close"));
  Frames(1);
  EXPECT_TRUE(ui->IsShow(UIPath::CHIPREWARDVIEW));

  Seconds(1);
  Tap(view->gameObject()->FindChild("bg/close"));
  Frames(2);
  EXPECT_FALSE(ui->IsShow(UIPath::CHIPREWARDVIEW));
  EXPECT_TRUE(view->Items().empty());

  // The next reward starts from an empty list.
  reward.TJHC = 0;
  reward.PieceData = {Piece("2", "七天大奖", "3")};
  GameViewTool::Inst()->ShowChipReward(reward);
  Frames(1);
  EXPECT_EQ(Labels(view), std::vector<std::string>{"七天大奖碎片\n3个"});
}

// Each prize's picture, one solid colour, served at its own address.
class ChipRewardPicturesTest : public ChipTest {
 protected:
  std::string Serve(const std::string& id, platform::Rgba8 colour) {
    platform::Texture2D picture(3, 2);
    for (int y = 0; y < 2; ++y)
      for (int x = 0; x < 3; ++x) picture.SetPixel(x, y, colour);
    const std::string url = kBase + "prize" + id + ".png";
    net.On(HttpMethod::Get, url).Reply(200, platform::EncodePng(picture));
    return url;
  }
};

TEST_F(ChipRewardPicturesTest, EveryPieceShowsItsPrizePictureInAndAfterTheGuide) {
  testing_support::DrawnPixels screen;
  const platform::Rgba8 red{220, 30, 30, 255}, blue{30, 40, 220, 255};
  // The HUD preloads the bowl's pictures at the start; the second prize's fetch is not in yet.
  const std::string redUrl = Serve("1", red), blueUrl = Serve("4", blue);
  ChipItemDataMgr::Inst().GetChipSprite(1, redUrl);
  Frames(3);
  ASSERT_TRUE(ChipItemDataMgr::Inst().GetChipSP(1));

  for (const bool guideOver : {false, true}) {
    SCOPED_TRACE(guideOver ? "after the guide" : "in the guide");
    Global::Inst()->userData.cUserData.gMainTaskProgress = guideOver ? 1 : 0;
    RewardVideoCheckBack reward;
    reward.PieceData = {Piece("1", "三天大奖", "2"), Piece("4", "月度大奖", "1")};
    reward.PieceData[0]->url = redUrl;
    reward.PieceData[1]->url = blueUrl;
    GameViewTool::Inst()->ShowChipReward(reward);
    Frames(5);
    auto* view = ui->GetViewObject<ChipRewardView>(UIPath::CHIPREWARDVIEW);
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->Items().size(), 2u);
    const std::pair<platform::GameObject*, platform::Rgba8> items[] = {{view->Items()[0], red},
                                                                       {view->Items()[1], blue}};
    for (const auto& [item, colour] : items) {
      EXPECT_FALSE(item->FindChild("chip/update")->activeSelf());  // no clock turns
      EXPECT_TRUE(item->FindChild("chip/chipTip")->activeSelf());
      auto* picture = item->FindChild("chip")->GetComponent<platform::RectTransform>();
      EXPECT_GT(screen.Of(picture).Share(colour), 0.5);
    }
    Seconds(1);
    ui->HideView(UIPath::CHIPREWARDVIEW);
    Seconds(1);
  }
  EXPECT_EQ(net.RequestsTo(blueUrl).size(), 1u);  // fetched once, then from the cache
}

}  // namespace
}  // namespace chips_test
