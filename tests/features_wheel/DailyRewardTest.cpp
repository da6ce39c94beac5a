/*
 * Drives the daily cash-out tiers against a scripted server: one request brings the tiers, a
 * second the coupons gathered for them, and a confirmed video raises those amounts at the price of
 * one draw. Draws and replies have to be in place before the view opens, because it sends its
 * requests then. Amounts belong to tiers by their place after sorting, not by id or by the order
 * received. The tests then read the rows' texts and buttons, and count requests to see what was
 * reloaded.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WheelFixture.h"
#include "features/daily/DailyRewardView.h"

namespace wheel_test {
namespace {

using game::DailyRewardItem;
using game::DailyRewardView;
using game::UIPath;
using platform::HttpMethod;

// Every test starts with no cash-out pending and finds its rows by tier id, so the order of the
// rows on screen does not matter to the checks.
class DailyRewardTest : public WheelTest {
 protected:
  void SetUp() override {
    WheelTest::SetUp();
    // The flag is static and outlives the views, so a value left by one test would reach the next.
    game::DailyRewardItemView::isDailyRewardClick = false;
  }
  void Route(const std::string& path, const std::string& body) {
    // Matches by the start of the address. Routing the same path again must replace the earlier
    // reply, which the cash-out test relies on to change the amounts after the opening.
    net.OnPrefix(HttpMethod::Post, ads_test::kBase + path).Reply(200, body);
  }
  // Two tiers sent out of order: 2 fen first by "sort", then 1 yuan.
  DailyRewardView* OpenDaily(int draws, const std::string& amounts) {
    G().userData.sUserData.QueryTimes = draws;
    // Tier 7 is sent first but has the higher "sort", so it becomes the second row and takes
    // QueryMoney2, while tier 8 takes QueryMoney1.
    Route("config/GetDailyRewardConfig",
          R"({"code":"0","msg":"","data":[{"id":7,"amount":100,"sort":2},)"
          R"({"id":8,"amount":2,"sort":1}]})");
    Route("data/GetDailyRewardData", Envelope(amounts));
    Open(UIPath::DAILYREWARDVIEW);
    return ViewOf<DailyRewardView>(UIPath::DAILYREWARDVIEW);
  }
  // The tier rows on screen, by tier id.
  DailyRewardItem* Row(DailyRewardView* view, int id) {
    auto* content = view->gameObject()->FindChild("parent/Middle/Viewport/Content");
    if (!content) return nullptr;
    for (int i = 0; i < content->transform()->childCount(); ++i) {
      auto* go = content->transform()->GetChild(i)->gameObject();
      auto* row = go->GetComponent<DailyRewardItem>();
      // Inactive children are passed over, so a row that exists but is not shown counts as absent.
      // The result is null when no shown row has the id.
      if (row && go->activeSelf() && row->id == id) return row;
    }
    return nullptr;
  }
};

TEST_F(DailyRewardTest, TiersShowTargetProgressAndCashOutState) {
  DailyRewardView* view = OpenDaily(1, R"({"QueryMoney1":300,"QueryMoney2":5000})");
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->getConfigType, game::GetConfigType::GET);
  DailyRewardItem* small = Row(view, 8);
  DailyRewardItem* yuan = Row(view, 7);
  ASSERT_NE(small, nullptr);
  ASSERT_NE(yuan, nullptr);
  // Sorted by "sort": the 2-fen tier holds QueryMoney1 (300 of 200 coupons).
  EXPECT_EQ(small->progressTex->text(), "100.00%");
  // 300 of 200 coupons would be 150%, but the progress stops at 100.00%. A reached tier gets the
  // cash-out picture and a button that can be pressed.
  EXPECT_EQ(small->rewardImg->sprite(), "TiXian");
  EXPECT_TRUE(small->rewardBtn->interactable());
  EXPECT_EQ(yuan->amountTex->text(), "1元");
  // One fen is 100 coupons, so 1 yuan, or 100 fen, needs 10000 and 5000 is half. Text and bar must
  // agree, and the button stays off below the target.
  EXPECT_EQ(yuan->progressTex->text(), "50.00%");
  EXPECT_FLOAT_EQ(yuan->progress->fillAmount(), 0.5f);
  EXPECT_EQ(yuan->rewardImg->sprite(), "WeiDaBiao");
  EXPECT_FALSE(yuan->rewardBtn->interactable());
  EXPECT_EQ(view->queryTimes->text(), "1");
}

TEST_F(DailyRewardTest, AMissingConfigurationIsAskedForAgainAtTheNextOpening) {
  G().userData.sUserData.QueryTimes = 1;
  Route("config/GetDailyRewardConfig", R"({"code":"0","msg":"","data":null})");
  Open(UIPath::DAILYREWARDVIEW);
  auto* view = ViewOf<DailyRewardView>(UIPath::DAILYREWARDVIEW);
  ASSERT_NE(view, nullptr);
  // A configuration without data leaves the state at NONE, and the amounts are not requested
  // because there are no tiers to show them on.
  EXPECT_EQ(view->getConfigType, game::GetConfigType::NONE);
  EXPECT_EQ(Requests("data/GetDailyRewardData"), 0u);
  game::UIManager::Inst()->HideView(UIPath::DAILYREWARDVIEW);
  Frames(20);
  OpenDaily(1, R"({"QueryMoney1":0,"QueryMoney2":0})");
  EXPECT_EQ(Requests("config/GetDailyRewardConfig"), 2u);
  // The pointer was taken before the view was hidden, so this also relies on reopening the same
  // view object.
  EXPECT_EQ(view->getConfigType, game::GetConfigType::GET);
}

TEST_F(DailyRewardTest, AConfirmedVideoAddsToTheTiersAndUsesADraw) {
  // The answer's amounts give 50 of 200 coupons, 25.00%, for the first tier and 10000 of 10000,
  // 100.00%, for the second.
  ScriptCheck(R"({"Red":0,"Diamond":0,"RewardRedCount":4,"QueryData":{"QueryMoney1":50,)"
              R"("QueryMoney2":10000}})");
  VideoReady();
  DailyRewardView* view = OpenDaily(1, R"({"QueryMoney1":0,"QueryMoney2":0})");
  ASSERT_NE(view, nullptr);
  EXPECT_TRUE(view->rewardBtn->interactable());
  view->GetReward();
  Frames(20);
  ASSERT_EQ(Bodies("Game/RewardVideoCheck").size(), 1u);
  EXPECT_EQ(G().userData.sUserData.QueryTimes, 0);
  EXPECT_EQ(view->queryTimes->text(), "0");
  // The single draw is used up, so no further video can be started from here, while the tier that
  // is now full can be cashed out.
  EXPECT_FALSE(view->rewardBtn->interactable());
  EXPECT_EQ(Row(view, 8)->progressTex->text(), "25.00%");
  EXPECT_EQ(Row(view, 7)->progressTex->text(), "100.00%");
  EXPECT_TRUE(Row(view, 7)->rewardBtn->interactable());
  // An answer without daily amounts changes nothing, not even the draws.
  G().userData.sUserData.QueryTimes = 2;
  // Called directly with an empty answer, no video involved. The draws were raised to 2 so that a
  // wrongly taken draw would show as 1.
  view->RewardVideoCheckBackFun({});
  EXPECT_EQ(G().userData.sUserData.QueryTimes, 2);
  EXPECT_EQ(Row(view, 8)->progressTex->text(), "25.00%");
}

TEST_F(DailyRewardTest, CashingOutIsOneRequestAtATimeAndReloadsTheAmounts) {
  DailyRewardView* view = OpenDaily(1, R"({"QueryMoney1":300,"QueryMoney2":0})");
  ASSERT_NE(view, nullptr);
  Route("Game/WithDrawal", R"({"code":"0","msg":"","data":{"success":true,"msg":"提现成功"}})");
  // Routed after the opening has already received 300, so only a reload can bring the zeros
  // checked below.
  Route("data/GetDailyRewardData", R"({"code":"0","msg":"","data":{"QueryMoney1":0,)"
                                   R"("QueryMoney2":0}})");
  DailyRewardItem* small = Row(view, 8);
  ASSERT_NE(small, nullptr);
  small->GetMoney();
  // No frame runs between the two presses, so the first request is still unanswered and the second
  // press must be dropped.
  small->GetMoney();
  Frames(20);
  auto sent = net.RequestsTo(ads_test::kBase + "Game/WithDrawal");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_NE(BodyJson(sent[0]).find(R"("WithDrawalType":"0")"), std::string::npos);
  // The request names the tier by its id, 8, not by its sort value or row, and sends it as a
  // string.
  EXPECT_NE(BodyJson(sent[0]).find(R"("WithDrawalID":"8")"), std::string::npos);
  EXPECT_EQ(tips, std::vector<std::string>{"提现成功"});
  // One request from the opening and one from the reload after the paid cash-out.
  EXPECT_EQ(Requests("data/GetDailyRewardData"), 2u);
  EXPECT_EQ(Row(view, 8)->progressTex->text(), "0.00%");
  // Released once the answer is in, or no tier could be cashed out afterwards.
  EXPECT_FALSE(game::DailyRewardItemView::isDailyRewardClick);
}

TEST_F(DailyRewardTest, ARefusedCashOutShowsNothingAndKeepsTheTier) {
  DailyRewardView* view = OpenDaily(1, R"({"QueryMoney1":300,"QueryMoney2":0})");
  ASSERT_NE(view, nullptr);
  // The code still reports success; the refusal is in the data's "success" field, so checking the
  // code alone would treat it as paid.
  Route("Game/WithDrawal", R"({"code":"0","msg":"","data":{"success":false,"msg":"no"}})");
  Row(view, 8)->GetMoney();
  Frames(20);
  EXPECT_TRUE(tips.empty());
  // The opening's own request is the only one, as a refusal changes no amounts. The click flag
  // must be released here as well, so the player can try again.
  EXPECT_EQ(Requests("data/GetDailyRewardData"), 1u);
  EXPECT_EQ(Row(view, 8)->progressTex->text(), "100.00%");
  EXPECT_FALSE(game::DailyRewardItemView::isDailyRewardClick);
}

TEST_F(DailyRewardTest, TheRulesPanelOpensAndCloses) {
  DailyRewardView* view = OpenDaily(1, R"({"QueryMoney1":0,"QueryMoney2":0})");
  ASSERT_NE(view, nullptr);
  EXPECT_FLOAT_EQ(view->rule->alpha(), 0);
  // The panel is hidden by its alpha, so it must also stop catching touches, or it would block the
  // view beneath while invisible.
  EXPECT_FALSE(view->rule->blocksRaycasts);
  view->OpenRule();
  EXPECT_FLOAT_EQ(view->rule->alpha(), 1);
  EXPECT_TRUE(view->rule->blocksRaycasts);
  view->CloseRule();
  EXPECT_FLOAT_EQ(view->rule->alpha(), 0);
}

}  // namespace
}  // namespace wheel_test
