// The withdrawal view: the tier states, the next tier, withdrawing through the server and
// the review state.
#include <gtest/gtest.h>

#include "FeatureFixture.h"
#include "features/CollectMoneyItem.h"
#include "features/CollectMoneyView.h"
#include "session/GameManager.h"

using namespace game;

namespace features_test {
namespace {

// Tiers out of display order: the list sorts them by "sort".
const std::string kTiers =
    R"([{"id":3,"amount":100,"sort":3},{"id":1,"amount":30,"sort":1},{"id":2,"amount":50,"sort":2}])";

// The tests script the server's answers, open the withdrawal view against them and compare the
// picture on each tier's row with the expected state. This helper builds the configuration answer:
// `withdrawn` is pasted in as a bare JSON array, while `checking` becomes a quoted id, empty when
// no tier is under review. A withdrawal runs through the row's own button, and the tests then look
// at the balance, the requests sent and the rows. The player's balance exists twice, in the local
// record and in the scripted server record, and a test has to set both where they matter.
std::string Config(const std::string& withdrawn, const std::string& checking) {
  return R"({"code":"0","msg":"","data":{"commonconfig":)" + kTiers + R"(,"olreadytx":)" +
         withdrawn + R"(,"checkingid":")" + checking + R"("}})";
}

// The outer code reports success in both cases, because an unpaid withdrawal is still a valid
// answer. Only the inner `success` tells them apart, and `msg` is the text the player sees as a
// tip.
std::string Answer(bool success, const std::string& msg) {
  return std::string(R"({"code":"0","msg":"","data":{"success":)") + (success ? "true" : "false") +
         R"(,"msg":")" + msg + R"("}})";
}

class CollectMoneyViewTest : public FeatureTest {
 protected:
  void SetUp() override {
    FeatureTest::SetUp();
    GameManager::Inst();
    ServerBalance(0);
  }
  // The balance the server's player record carries.
  void ServerBalance(int32_t red) {
    // Dropping all routes drops this one too, so a test that calls `ClearRoutes` has to set the
    // balance again.
    net.On(HttpMethod::Post, kBase + "data/GetUserDataWithDraw")
        .Reply(200, Envelope(R"({"UserID":"42","TokenID":"tok0123456789","Red":)" +
                             std::to_string(red) + "}"));
  }

  // Opens (or re-opens) the view against a configuration.
  void OpenWith(const std::string& config, int32_t red) {
    Global::Inst()->userData.sUserData.Red = red;
    net.On(HttpMethod::Post, kBase + "config/GetWithdrawConfig").Reply(200, config);
    // A view that is already open is hidden first and given 20 frames to go, so that the opening
    // below starts afresh with the new configuration and balance.
    if (ui->IsShow(UIPath::COLLECTMONEYVIEW)) {
      ui->HideView(UIPath::COLLECTMONEYVIEW);
      Frames(20);
    }
    Open(UIPath::COLLECTMONEYVIEW);
  }
  CollectMoneyViewController* Controller() {
    return ui->GetViewObject<CollectMoneyViewController>(UIPath::COLLECTMONEYVIEW);
  }
  // The index is the place in the sorted list, not the tier's id: index 0 is the tier with sort 1.
  // The result is null when the view, its list or the row is not there.
  CollectMoneyItem* Item(int index) {
    auto* c = Controller();
    if (!c || !c->loopList) return nullptr;
    auto* item = c->loopList->GetShownItemByItemIndex(index);
    return item ? item->gameObject()->GetComponent<CollectMoneyItem>() : nullptr;
  }
  std::vector<std::string> Pictures() {
    std::vector<std::string> pictures;
    for (int i = 0; i < 3; ++i) {
      CollectMoneyItem* item = Item(i);
      // A missing row becomes "none", so a comparison fails with readable text instead of
      // following a null pointer.
      pictures.push_back(item ? item->id + ":" + item->rewardImg->sprite() : "none");
    }
    return pictures;
  }
  void Withdraw(int index, const std::string& answer) {
    net.On(HttpMethod::Post, kBase + "Game/WithDrawal").Reply(200, answer);
    CollectMoneyItem* item = Item(index);
    ASSERT_NE(item, nullptr);
    // The tier must be withdrawable before the call. A failed check here leaves only this helper,
    // and the calling test goes on.
    ASSERT_TRUE(item->rewardBtn->interactable());
    Tap(item->rewardBtn->gameObject());
    Frames(10);
  }
};

// A tier costs a hundred times its amount in coupons, so tier 1 needs 3000 and 2999 is one too
// few. Only the next tier can be withdrawn: with tier 1 taken and 10000 coupons, tier 2 is open,
// while tier 3 stays closed although its price of 10000 is covered. A tier under review holds back
// the one after it in the same way.
TEST_F(CollectMoneyViewTest, TierStatesFollowTheServerAndTheBalance) {
  struct Case {
    const char* withdrawn;
    const char* checking;
    int32_t red;
    std::vector<std::string> pictures;
  } cases[] = {
      {"[]", "", 2999, {"1:WeiDaBiao", "2:WeiDaBiao", "3:WeiDaBiao"}},
      {"[]", "", 3000, {"1:TiXian", "2:WeiDaBiao", "3:WeiDaBiao"}},
      {"[1]", "", 10000, {"1:Yi_TiXian", "2:TiXian", "3:WeiDaBiao"}},
      {"[1]", "2", 100000, {"1:Yi_TiXian", "2:ShenHeZhong", "3:WeiDaBiao"}},
      // Withdrawn are the tiers the server names, not the first ones of the list.
      {"[2]", "", 100000, {"1:TiXian", "2:Yi_TiXian", "3:WeiDaBiao"}},
      {"[1,1,2]", "", 100000, {"1:Yi_TiXian", "2:Yi_TiXian", "3:TiXian"}},
      // Every tier withdrawn: no next tier, and nothing read past the list.
      {"[1,2,3]", "", 100000, {"1:Yi_TiXian", "2:Yi_TiXian", "3:Yi_TiXian"}},
  };
  for (const auto& c : cases) {
    OpenWith(Config(c.withdrawn, c.checking), c.red);
    EXPECT_EQ(Pictures(), c.pictures) << c.withdrawn << " " << c.checking << " " << c.red;
  }
  // This checks what the last case left behind, where all three tiers are withdrawn.
  EXPECT_EQ(Controller()->collectMoneyDataMgr->GetOlreadyTXIndex(),
            CollectMoneyDataMgr::kNoNextTier);
  EXPECT_EQ(Controller()->getConfigType, GetConfigType::GET);
}

TEST_F(CollectMoneyViewTest, ShowsCouponsCashAndTheBalance) {
  // Ten thousand coupons make one yuan, so 15000 show as 1.5 and the first tier's 3000 as 0.3.
  OpenWith(Config("[]", ""), 15000);
  EXPECT_EQ(Item(0)->amountTex->text(), "消耗3000红包券");
  EXPECT_EQ(Item(0)->moneyTex->text(), "0.3元");
  EXPECT_EQ(Item(2)->amountTex->text(), "消耗10000红包券");
  auto* view = ui->GetViewObject<CollectMoneyView>(UIPath::COLLECTMONEYVIEW);
  EXPECT_EQ(view->coinTex->text(), "15000");
  EXPECT_EQ(view->moneyTex->text(), "1.5");
}

TEST_F(CollectMoneyViewTest, AWithdrawalLowersTheBalanceAndMakesTheNextTierWithdrawable) {
  OpenWith(Config("[]", ""), 9000);
  net.ClearRoutes();
  // The server's record has to show the balance after the payment, since the view fetches it once
  // more after a withdrawal. The configuration route stays dropped, as no such request is
  // expected.
  ServerBalance(6000);
  net.ClearRequests();
  Withdraw(0, Answer(true, "提现成功"));

  EXPECT_EQ(Global::Inst()->userData.sUserData.Red, 9000 - 3000);
  auto sent = Sent("Game/WithDrawal");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_NE(BodyJson(sent[0]).find(R"("WithDrawalID":"1")"), std::string::npos);
  EXPECT_NE(BodyJson(sent[0]).find(R"("WithDrawalType":"1")"), std::string::npos);
  EXPECT_TRUE(Sent("config/GetWithdrawConfig").empty());  // no new configuration needed
  EXPECT_EQ(Sent("data/GetUserDataWithDraw").size(), 1u);
  // The 6000 coupons left cover tier 2 at 5000 but not tier 3 at 10000.
  EXPECT_EQ(Pictures(), (std::vector<std::string>{"1:Yi_TiXian", "2:TiXian", "3:WeiDaBiao"}));
  EXPECT_EQ(TipTexts(), std::vector<std::string>{"提现成功"});
}

TEST_F(CollectMoneyViewTest, WithdrawingTheLastTierLeavesNoNextTier) {
  OpenWith(Config("[1,2]", ""), 20000);
  Withdraw(2, Answer(true, "提现成功"));
  EXPECT_EQ(Pictures(), (std::vector<std::string>{"1:Yi_TiXian", "2:Yi_TiXian", "3:Yi_TiXian"}));
  EXPECT_EQ(Controller()->collectMoneyDataMgr->GetOlreadyTXIndex(),
            CollectMoneyDataMgr::kNoNextTier);
}

TEST_F(CollectMoneyViewTest, AnUnpaidAnswerShowsReviewOnlyWhenTheServerHoldsTheTier) {
  // Held: the server names the tier as under review.
  OpenWith(Config("[]", ""), 9000);
  // The route changes after the view has opened, so the first configuration shows tier 1 as free
  // and only the fetch that follows the unpaid answer finds it under review.
  net.On(HttpMethod::Post, kBase + "config/GetWithdrawConfig").Reply(200, Config("[]", "1"));
  Withdraw(0, Answer(false, "提现申请已提交，请等待审核"));
  EXPECT_EQ(TipTexts(), std::vector<std::string>{"提现申请已提交，请等待审核"});
  EXPECT_EQ(Pictures()[0], "1:ShenHeZhong");
  EXPECT_TRUE(Controller()->collectMoneyDataMgr->clickShenHe);

  // Refused: the server holds nothing, so the tier is not shown as under review.
  net.ClearRoutes();
  ServerBalance(9000);
  OpenWith(Config("[]", ""), 9000);
  EXPECT_EQ(Pictures()[0], "1:TiXian");
  net.On(HttpMethod::Post, kBase + "config/GetWithdrawConfig").Reply(200, Config("[]", ""));
  // Clearing the log here makes the last check count only requests sent from the withdrawal
  // onwards, not those of the opening.
  net.ClearRequests();
  Withdraw(0, Answer(false, "提现失败"));
  EXPECT_NE(Pictures()[0], "1:ShenHeZhong");
  // After an unpaid answer every opening fetches the player record again.
  EXPECT_FALSE(Sent("data/GetUserDataWithDraw").empty());
}

TEST_F(CollectMoneyViewTest, RecordingOpensThePlayersOwnRecords) {
  OpenWith(Config("[]", ""), 0);
  ui->GetViewObject<CollectMoneyView>(UIPath::COLLECTMONEYVIEW)->Recording();
  Frames(5);
  EXPECT_TRUE(ui->IsShow(UIPath::PERSONALRECORDINGVIEW));
}

}  // namespace
}  // namespace features_test
