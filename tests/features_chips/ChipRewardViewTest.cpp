// The chip reward pop-up: one item for the TJHC money and one per piece record, closed only
// after its show animation, its items removed when it closes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ChipFixture.h"
#include "data/records/RewardReplies.h"
#include "features/chips/ChipRewardView.h"
#include "platform/ui/Text.h"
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

}  // namespace
}  // namespace chips_test
