// Cash-out: tiers in order, coupons taken with the record, at most one payment however many
// requests race, review of large tiers, daily-reward tiers, and the withdrawal records.
#include <future>
#include <regex>

#include "ServerFixture.h"
#include "data/records/CashReplies.h"
#include "data/records/RewardReplies.h"

namespace server::testing {
namespace {

// Withdraw hands back the raw reply so that tests can read refusal codes, while Answer insists on
// an accepted request and reads its outcome.
class WithdrawalsTest : public ServerTest {
 protected:
  // Type 1 asks for a coupon tier, type 0 for a daily-reward tier; the two have separate tier
  // numbers and separate rules.
  Reply Withdraw(const Account& account, int tier, int type = 1) {
    return Post("Game/WithDrawal?verifyinfo=" + V(account) + "&WithDrawalType=" +
                    std::to_string(type) + "&WithDrawalID=" + std::to_string(tier),
                &account);
  }
  game::TXConfigSheet Tiers(const Account& account) {
    Reply reply = Post("config/GetWithdrawConfig?verifyinfo=" + V(account), &account);
    EXPECT_TRUE(reply.ok()) << reply.text;
    return reply.Data<game::TXConfigSheet>();
  }
  // A request held for review is an accepted reply too, with success false, so this serves both
  // paid and held requests.
  game::WithDrawalResult Answer(const Reply& reply) {
    EXPECT_TRUE(reply.ok()) << reply.text;
    return reply.Whole<game::WithDrawal>().data;
  }
  std::vector<game::TextMap<std::string>> OwnRecords(const Account& account) {
    return Post("data/GetSelfTXData?verifyinfo=" + V(account), &account)
        .Whole<game::GetSelfTXData>()
        .data;
  }
};

TEST_P(WithdrawalsTest, TiersArePaidOneAfterTheOther) {
  // A fen costs 100 coupons, so 10000 cover tier 1 (30 fen, 3000) and tier 2 (50 fen, 5000) and
  // leave 2000.
  UseSettings(R"({"player": {"startRed": 10000}})");
  Account alice = Register("alice");
  game::TXConfigSheet tiers = Tiers(alice);
  ASSERT_EQ(tiers.commonconfig.size(), 6u);
  EXPECT_EQ(tiers.commonconfig[0].At("amount"), 30);
  EXPECT_TRUE(tiers.olreadytx.empty());
  EXPECT_EQ(tiers.checkingid, "");

  EXPECT_EQ(Withdraw(alice, 2).code(), "3002");  // tier 1 comes first
  // An unknown tier has its own code, distinct from 3002 for a tier asked for too early and 3005
  // for one already paid.
  EXPECT_EQ(Withdraw(alice, 99).code(), "3001");
  game::WithDrawalResult paid = Answer(Withdraw(alice, 1));
  EXPECT_TRUE(paid.success);
  EXPECT_EQ(paid.msg, "提现成功");
  EXPECT_EQ(Withdraw(alice, 1).code(), "3005");
  EXPECT_EQ(Tiers(alice).olreadytx, std::vector<int32_t>{1});
  EXPECT_TRUE(Answer(Withdraw(alice, 2)).success);  // 50 fen: 5000 coupons
  // 100 fen needs 10000 coupons; 2000 are left, and they stay.
  EXPECT_EQ(Withdraw(alice, 3).code(), "3003");
  auto sheet = Sheet(alice);
  EXPECT_EQ(sheet.Red, 2000);
  // TxRed adds up the coupons cashed, 3000 + 5000; the refused requests added nothing.
  EXPECT_EQ(sheet.TxRed, 8000);

  auto own = OwnRecords(alice);
  ASSERT_EQ(own.size(), 2u);
  // The newest record comes first, so tier 2 stands before tier 1.
  EXPECT_EQ(own[0].At("amount"), "50");
  EXPECT_EQ(own[1].At("amount"), "30");
  EXPECT_EQ(own[0].At("optime"), std::to_string(kStartTime));
  // Bob has withdrawn nothing, so both rows he gets are Alice's: this list covers all players,
  // unlike the one behind OwnRecords.
  Account bob = Register("bob");
  auto all = Post("data/GetTXData?verifyinfo=" + V(bob), &bob).Whole<game::GetTXData>().data;
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0].At("nickname"), "alice");
  EXPECT_NE(all[0].At("headurl").find("wx/headimg/"), std::string::npos);
}

TEST_P(WithdrawalsTest, FiftyConcurrentRequestsPayOnce) {
  // 5000 coupons pay for tier 1 once and leave 2000. The balance, the count of paid replies and
  // the single record must all agree on one payment.
  UseSettings(R"({"player": {"startRed": 5000}})");
  Account alice = Register("alice");
  // The tasks hold alice by reference. Futures from std::async wait for their task when destroyed,
  // and this vector is destroyed before alice.
  std::vector<std::future<Reply>> replies;
  // Many of them meet in one batch of writes, where each refusal rolls back only its own.
  for (int i = 0; i < 50; ++i)
    replies.push_back(std::async(std::launch::async, [&] { return Withdraw(alice, 1); }));
  EXPECT_EQ(PaidWithdrawals(replies), 1);
  EXPECT_EQ(Sheet(alice).Red, 2000);
  EXPECT_EQ(OwnRecords(alice).size(), 1u);
}

TEST_P(WithdrawalsTest, LargeTiersWaitForTheOperator) {
  // The limit is exclusive: tier 1 at exactly 30 fen is paid at once, tier 2 at 50 fen is held.
  UseSettings(R"({"player": {"startRed": 100000}, "withdrawal": {"reviewAboveFen": 30}})");
  Account alice = Register("alice");
  EXPECT_TRUE(Answer(Withdraw(alice, 1)).success);
  game::WithDrawalResult held = Answer(Withdraw(alice, 2));
  EXPECT_FALSE(held.success);  // the game shows the tier as under review
  EXPECT_EQ(held.msg, "提现申请已提交，请等待审核");
  // The coupons go when the request is made, not when it is approved, so they cannot be spent
  // during the review.
  EXPECT_EQ(Sheet(alice).Red, 100000 - 3000 - 5000);
  EXPECT_EQ(Tiers(alice).checkingid, "2");
  EXPECT_EQ(Tiers(alice).olreadytx, std::vector<int32_t>{1});
  // While one request is under review, the next tier is refused with a code of its own.
  EXPECT_EQ(Withdraw(alice, 3).code(), "3004");
  EXPECT_EQ(OwnRecords(alice).size(), 1u);  // held is not paid

  // The operator sees who asked and when, in local time.
  std::string list = Admin({"withdrawals"});
  EXPECT_NE(list.find("withdrawal 2: player " + alice.userId + " \"alice\", tier 2, 0.50 yuan"),
            std::string::npos)
      << list;
  // The zone may be printed as letters or as a numeric offset, so the pattern does not depend on
  // the machine's time zone.
  EXPECT_TRUE(std::regex_search(
      list, std::regex(R"(, requested \d{4}-\d\d-\d\d \d\d:\d\d:\d\d [A-Z+\-0-9]+\n)")))
      << list;
  EXPECT_EQ(list.find(std::to_string(kStartTime)), std::string::npos) << list;
  int exitCode = 0;
  Admin({"reject", "2", "--note", "风控"}, &exitCode);
  EXPECT_EQ(exitCode, 0);
  // Rejecting gives tier 2's 5000 coupons back: 92000 becomes 97000.
  EXPECT_EQ(Sheet(alice).Red, 100000 - 3000);
  EXPECT_EQ(Tiers(alice).checkingid, "");
  Admin({"reject", "2"}, &exitCode);
  EXPECT_EQ(exitCode, 1);  // decided already

  // A rejected tier may be asked for again and is held anew. It becomes withdrawal 3, as the
  // refused request for tier 3 used up no number.
  EXPECT_FALSE(Answer(Withdraw(alice, 2)).success);
  Admin({"approve", "3"}, &exitCode);
  EXPECT_EQ(exitCode, 0);
  game::TXConfigSheet after = Tiers(alice);
  EXPECT_EQ(after.olreadytx, (std::vector<int32_t>{1, 2}));
  EXPECT_EQ(after.checkingid, "");
  auto sheet = Sheet(alice);
  // Approval takes no further coupons. The 92000 also shows that the second reject, which failed,
  // did not refund another 5000.
  EXPECT_EQ(sheet.Red, 100000 - 3000 - 5000);
  EXPECT_EQ(sheet.TxRed, 8000);
  EXPECT_EQ(OwnRecords(alice).size(), 2u);
}

TEST_P(WithdrawalsTest, DailyRewardTierIsCashedWhenFull) {
  // Two draws of 1500 make 3000, just what the 30 fen tier needs.
  UseSettings(R"({"dailyReward": {"perDraw": [1500, 1500]}})");
  Account alice = Register("alice");
  EXPECT_EQ(Withdraw(alice, 1, 0).code(), "3006");
  for (int draw = 0; draw < 2; ++draw) {
    auto reward = WatchVideo(alice, "DailyBonus").Data<game::RewardVideoCheckBack>();
    ASSERT_TRUE(reward.QueryData.has_value());
    EXPECT_EQ(reward.QueryData->At("QueryMoney1"), 1500 * (draw + 1));
  }
  EXPECT_EQ(Sheet(alice).QueryTimes, 3);
  game::WithDrawalResult cashed = Answer(Withdraw(alice, 1, 0));
  EXPECT_TRUE(cashed.success);
  // Cashing empties the tier, so asking again finds it not full (3006) instead of already paid
  // (3005).
  EXPECT_EQ(Withdraw(alice, 1, 0).code(), "3006");
  EXPECT_EQ(Withdraw(alice, 2, 0).code(), "3006");  // 3000 of 10000 coupons
  auto amounts = Post("data/GetDailyRewardData?verifyinfo=" + V(alice), &alice)
                     .Whole<game::DailyRewardUserInfoSheet>()
                     .data;
  EXPECT_EQ(amounts.At("QueryMoney1"), 0);
  // Each draw counts towards both tiers, and cashing the first resets only its own amount; the
  // second keeps its 3000.
  EXPECT_EQ(amounts.At("QueryMoney2"), 3000);
  EXPECT_EQ(OwnRecords(alice).at(0).At("amount"), "30");
  // Cash-outs of the daily reward are paid out, not taken from the coupons.
  EXPECT_EQ(Sheet(alice).Red, 0);
}

// The tests above are TEST_P cases, which need an instantiation with parameters before they run at
// all.
IDLEFARM_ON_EVERY_STORE(WithdrawalsTest);

}  // namespace
}  // namespace server::testing
