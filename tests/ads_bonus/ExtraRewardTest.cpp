// The extra-reward chain after a video reward: the chip wheel for pieces or TJHC money, the
// refresh prompt for renewed categories (after the guide), and the wait for the ad-tips popup.
#include <gtest/gtest.h>

#include <optional>

#include "BonusFixture.h"

namespace bonus_test {
namespace {

using game::ExtraRewardmgr;
using game::PieceRecord;
using game::RewardType;
using game::RewardVideoCheckBack;
using game::UpdatePieceRecord;

// Builds a piece whose category alone varies, as the tests tell pieces apart by it. Counts are
// strings, as in the record.
PieceRecord Piece(const std::string& category) {
  PieceRecord p;
  p.id = "1";
  p.category = category;
  p.pieces = "1";
  p.piecesMax = "10";
  return p;
}

// Entries are optional because the lists may hold empty places, which the chain has to skip. Red
// is fixed at 100 and opens nothing by itself.
RewardVideoCheckBack Reward(std::vector<std::optional<PieceRecord>> pieces, float tjhc,
                            std::vector<std::optional<UpdatePieceRecord>> marks) {
  RewardVideoCheckBack r;
  r.Red = 100;
  r.PieceData = std::move(pieces);
  r.TJHC = tjhc;
  r.UpdatePiece = std::move(marks);
  return r;
}

// The mark "1" means renewed and "0" kept; the rules test at the end shows that "true" does not
// count as renewed.
UpdatePieceRecord Renewed(const std::string& category) {
  return UpdatePieceRecord{"1", category};
}
UpdatePieceRecord Kept(const std::string& category) {
  return UpdatePieceRecord{"0", category};
}

class ExtraRewardTest : public BonusTest {
 protected:
  // Calls the hook directly, without a reward popup before it, then gives the opened view time to
  // appear.
  void Chain(const RewardVideoCheckBack& r) {
    game::AdHooks::Get().extraReward(r);
    Seconds(0.4f);
  }
  // Progress 0 counts as being in the guide. It has to be set before Chain.
  void InTheGuide() { game::Global::Inst()->userData.cUserData.gMainTaskProgress = 0; }
  bool WheelOpen() { return Open(UIPath::TURNTABLEREWARDVIEW); }
  bool PromptOpen() { return Open(UIPath::PROMPTREFRESHVIEW); }
};

TEST_F(ExtraRewardTest, TheLaunchFillsTheHookThatTheRewardPopupCalls) {
  // The other tests call this hook without checking it, so an empty one is reported here by name.
  ASSERT_TRUE(game::AdHooks::Get().extraReward);
}

TEST_F(ExtraRewardTest, WithoutARecordNothingOpens) {
  game::AdHooks::Get().extraReward(std::nullopt);
  Seconds(0.4f);
  EXPECT_FALSE(WheelOpen());
  EXPECT_FALSE(PromptOpen());
}

// Red alone, a kept mark and an empty mark: none of them is a reason to open a view.
TEST_F(ExtraRewardTest, ARewardWithoutPiecesMoneyOrRenewalsOpensNothing) {
  Chain(Reward({}, 0, {Kept("3day"), std::nullopt}));
  EXPECT_FALSE(WheelOpen());
  EXPECT_FALSE(PromptOpen());
}

// The guide holds back the prompt, not the wheel: with no renewed category there is nothing to
// wait for.
TEST_F(ExtraRewardTest, PiecesWithoutARenewalOpenTheChipWheelAtOnceAlsoDuringTheGuide) {
  InTheGuide();
  const RewardVideoCheckBack r = Reward({Piece("7day")}, 0, {Kept("7day")});
  Chain(r);
  EXPECT_TRUE(WheelOpen());
  ASSERT_EQ(wheels.size(), 1u);
  EXPECT_EQ(wheels[0], r) << "the wheel gets the whole reward";
  EXPECT_FALSE(PromptOpen());
}

// 12 in TJHC with an empty piece list is enough; either of the two opens the wheel.
TEST_F(ExtraRewardTest, TjhcMoneyAloneOpensTheChipWheel) {
  Chain(Reward({}, 12, {}));
  EXPECT_TRUE(WheelOpen());
  EXPECT_EQ(wheels.size(), 1u);
}

TEST_F(ExtraRewardTest, RenewalsWithoutPiecesOpenOnlyTheRefreshPromptAfterTheGuide) {
  // PieceData empty, TJHC 0, two renewed categories (and one that was not).
  const RewardVideoCheckBack r =
      Reward({}, 0, {Renewed("30day"), Kept("3day"), std::nullopt, Renewed("7day")});
  Chain(r);
  EXPECT_TRUE(PromptOpen());
  EXPECT_FALSE(WheelOpen());
  ASSERT_EQ(prompts.size(), 1u);
  // The kept and the empty mark drop out, and the rest stay in the order of the record.
  EXPECT_EQ(prompts[0].strs, (std::vector<std::string>{"30day", "7day"}));
  // No pieces and no money, so there is no wheel to follow and the prompt gets no action to run on
  // closing.
  EXPECT_FALSE(prompts[0].showTurn);
  EXPECT_FALSE(prompts[0].actionP);
  // Closing the prompt opens nothing more.
  Tap(UIPath::PROMPTREFRESHVIEW, "bg/close");
  Seconds(0.4f);
  EXPECT_FALSE(PromptOpen());
  EXPECT_FALSE(WheelOpen());
}

// Two empty entries make a list of size 2 but a piece count of 0. The last line checks the count
// itself: one empty and one filled entry give 1.
TEST_F(ExtraRewardTest, PieceEntriesThatAreAllEmptyCountAsNoPieces) {
  Chain(Reward({std::nullopt, std::nullopt}, 0, {Renewed("15day")}));
  EXPECT_TRUE(PromptOpen());
  EXPECT_FALSE(WheelOpen());
  EXPECT_EQ(ExtraRewardmgr::PieceCount(Reward({std::nullopt, Piece("3day")}, 0, {})), 1);
}

TEST_F(ExtraRewardTest, DuringTheGuideRenewalsOpenNothing) {
  InTheGuide();
  Chain(Reward({}, 0, {Renewed("3day")}));
  EXPECT_FALSE(PromptOpen());
  // With pieces as well, the wheel is tied to the closing of a prompt that never came, so it stays
  // shut too.
  Chain(Reward({Piece("3day")}, 0, {Renewed("3day")}));
  EXPECT_FALSE(PromptOpen());
  EXPECT_FALSE(WheelOpen()) << "renewed: the wheel waits for the prompt, which waits for the guide";
}

// The prompt comes first and carries an action; closing it runs that action, which opens the wheel
// with the untouched reward.
TEST_F(ExtraRewardTest, PiecesWithARenewalOpenThePromptAndClosingItOpensTheChipWheel) {
  const RewardVideoCheckBack r = Reward({Piece("3day")}, 0, {Renewed("3day")});
  Chain(r);
  ASSERT_TRUE(PromptOpen());
  EXPECT_FALSE(WheelOpen());
  ASSERT_EQ(prompts.size(), 1u);
  EXPECT_EQ(prompts[0].strs, std::vector<std::string>{"3day"});
  EXPECT_TRUE(prompts[0].showTurn);
  EXPECT_TRUE(prompts[0].actionP);

  Tap(UIPath::PROMPTREFRESHVIEW, "bg/rightBtn");
  Seconds(0.4f);
  EXPECT_FALSE(PromptOpen());
  EXPECT_TRUE(WheelOpen());
  ASSERT_EQ(wheels.size(), 1u);
  EXPECT_EQ(wheels[0], r);
}

TEST_F(ExtraRewardTest, TheChainWaitsUntilTheRewardHasBeenSeen) {
  game::Global::Inst()->sss = false;
  Chain(Reward({Piece("3day")}, 0, {}));
  // Five times the wait used in Chain, so it is the flag and not a slow opening that keeps the
  // wheel away.
  Seconds(2);
  EXPECT_FALSE(WheelOpen());
  game::Global::Inst()->sss = true;
  Frames(2);
  EXPECT_TRUE(WheelOpen());
  // One wheel, although the chain was held for many frames.
  EXPECT_EQ(wheels.size(), 1u);
}

TEST_F(ExtraRewardTest, AfterTheRewardPopupAndTheAdTipsPopupTheChipWheelOpens) {
  // The whole path: a watched video brings pieces and a server message.
  ScriptVideoReward(
      R"({"Red":80,"RewardRedCount":20,"PieceData":[{"id":"2","category":"7day","pieces":"1"}],)"
      R"("popUpContent":{"title":"提示","content":"今日还可观看10次","isExit":"0"}})");
  ShowMid(UIPath::ADDDIAMONDVIEW);
  Tap(UIPath::ADDDIAMONDVIEW, "bg/rewardBtn");
  Seconds(0.6f);
  ASSERT_TRUE(PopupOpen());
  EXPECT_FALSE(WheelOpen());

  // Closing the popup brings up the server's message, and closing that message in turn releases
  // the wheel.
  ui()->HideView(UIPath::REWARDVIEW);  // the player closes the reward popup
  Seconds(0.5f);
  ASSERT_TRUE(Open(UIPath::TIPSCLICKADVIEW));
  EXPECT_FALSE(WheelOpen()) << "the chain waits for the message to be read";

  Tap(UIPath::TIPSCLICKADVIEW, "bg/rightBtn");
  Seconds(0.5f);
  EXPECT_FALSE(Open(UIPath::TIPSCLICKADVIEW));
  EXPECT_TRUE(WheelOpen());
  ASSERT_EQ(wheels.size(), 1u);
  // Has to hold before the entry below is indexed.
  ASSERT_EQ(wheels[0].PieceData.size(), 1u);
  EXPECT_EQ(wheels[0].PieceData[0]->category, "7day");
}

// The same start without a message: the chain is held while the popup is open and goes on once it
// hides, with no second popup between.
TEST_F(ExtraRewardTest, ARewardPopupWithoutAMessageStartsTheChainAsItHides) {
  game::ShowRewardPopup(Reward({}, 9, {}), RewardType::VideoRewardData);
  Seconds(0.5f);
  EXPECT_FALSE(WheelOpen());
  ui()->HideView(UIPath::REWARDVIEW);
  Seconds(0.5f);
  EXPECT_TRUE(WheelOpen());
}

// Needs no fixture, as the result depends on the record alone. "15day" stays ahead of "3day"
// because the marks came in that order.
TEST(ExtraRewardmgrRules, RenewedCategoriesKeepTheirOrderAndSkipEmptyOrKeptMarks) {
  const RewardVideoCheckBack r = Reward({}, 0,
                                        {Kept("3day"), Renewed("15day"), std::nullopt,
                                         Renewed("3day"), UpdatePieceRecord{"true", "30day"}});
  EXPECT_EQ(ExtraRewardmgr::RenewedCategories(r), (std::vector<std::string>{"15day", "3day"}));
}

}  // namespace
}  // namespace bonus_test
