#include <gtest/gtest.h>

#include "WheelFixture.h"
#include "features/wheel/TurnTableRewardView.h"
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

}  // namespace
}  // namespace wheel_test
