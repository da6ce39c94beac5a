// Grants are decided by the server: the rewarded-video key and its checks, the allowance and
// cool-down, the reward of each video kind, plain red envelopes with caps, resource amounts
// per event, and the guide's red envelope.
#include <algorithm>
#include <future>
#include <thread>

#include "ServerFixture.h"
#include "data/records/RewardReplies.h"
#include "server/Protocol.h"

namespace server::testing {
namespace {

using RewardsTest = ServerTest;

// The ad key that most tests give to both FirstVideo and CheckVideo. The skey is bound to it: a
// check that names another ad is refused with 2003.
constexpr std::string_view kAd = "0f1e2d3c4b5a69788796a5b4c3d2e1f0";

TEST_P(RewardsTest, ConfirmedVideoPaysAndCountsAgainstTheAllowance) {
  Account alice = Register("alice");
  std::string skey = FirstVideo(alice, kAd);
  // FirstVideo returns an empty string when the server refuses a key, so the test stops here
  // rather than checking a video that was not granted.
  ASSERT_EQ(skey.size(), 32u);
  Reply check = CheckVideo(alice, "UIRewardVideo", kAd, skey);
  ASSERT_TRUE(check.ok()) << check.text;
  auto reward = check.Data<game::RewardVideoCheckBack>();
  EXPECT_GE(reward.Red, 200);
  EXPECT_LE(reward.Red, 500);
  EXPECT_EQ(reward.RewardRedCount, 29);
  // The sheet is asked for separately, to show that the reply and the stored record agree. Red
  // equals the reward exactly because a new player starts with no coupons.
  auto sheet = Sheet(alice);
  EXPECT_EQ(sheet.Red, reward.Red);
  EXPECT_EQ(sheet.RewardRedCount, 29);
}

TEST_P(RewardsTest, VideoKeyIsAcceptedOnceForItsAdAndPlayer) {
  Account alice = Register("alice");
  Account bob = Register("bob");
  std::string skey = FirstVideo(alice, kAd);
  // The three refusals use up nothing: the same skey still pays when the right player confirms it
  // with the right ad.
  EXPECT_EQ(CheckVideo(alice, "UIRewardVideo", "another-ad-key", skey).code(), "2003");
  EXPECT_EQ(CheckVideo(bob, "UIRewardVideo", kAd, skey).code(), "2003");
  EXPECT_EQ(CheckVideo(alice, "UIRewardVideo", kAd, "not-the-key").code(), "2003");
  EXPECT_TRUE(CheckVideo(alice, "UIRewardVideo", kAd, skey).ok());
  // Replayed.
  EXPECT_EQ(CheckVideo(alice, "UIRewardVideo", kAd, skey).code(), "2003");

  // A newer key replaces one never confirmed; an old key expires.
  clock_.Advance(60);
  std::string first = FirstVideo(alice, kAd);
  clock_.Advance(60);
  // Asking again replaces the pending key, so the first one is refused although it was not used.
  // The second is then the pending key, and only its age can refuse it after the clock moves past
  // skeyTtlSeconds.
  std::string second = FirstVideo(alice, kAd);
  EXPECT_EQ(CheckVideo(alice, "UIRewardVideo", kAd, first).code(), "2003");
  clock_.Advance(config_.video.skeyTtlSeconds + 1);
  EXPECT_EQ(CheckVideo(alice, "UIRewardVideo", kAd, second).code(), "2003");
  // One confirmed video has been counted. The refused checks and the unconfirmed keys took nothing
  // from the allowance.
  EXPECT_EQ(Sheet(alice).RewardRedCount, 29);
}

// Ten threads confirm the same key at once. The check of the key and its use must be one step in
// the store, or two threads could both find it unused and both be paid.
TEST_P(RewardsTest, ConcurrentChecksOfOneKeyPayOnce) {
  Account alice = Register("alice");
  std::string skey = FirstVideo(alice, kAd);
  std::vector<std::future<Reply>> replies;
  for (int i = 0; i < 10; ++i)
    replies.push_back(std::async(std::launch::async,
                                 [&] { return CheckVideo(alice, "UIRewardVideo", kAd, skey); }));
  int paid = 0;
  for (auto& reply : replies) paid += reply.get().ok() ? 1 : 0;
  EXPECT_EQ(paid, 1);
  EXPECT_EQ(Sheet(alice).RewardRedCount, 29);
}

TEST_P(RewardsTest, VideoCheckNeedsTheSignatureAndTheRiskToken) {
  Account alice = Register("alice");
  std::string skey = FirstVideo(alice, kAd);
  // The address is built by hand to choose its sign. The skey and the risk token are in order, so
  // the 2004 comes from the sign alone.
  std::string forgedSign = "Game/RewardVideoCheck?verifyinfo=" + V(alice) +
                           "&Type=UIRewardVideo&ADSource=pangle&Time=1&Key=" + std::string(kAd) +
                           "&VideoID=1&skey=" + skey + "&sign=00000000000000000000000000000000";
  EXPECT_EQ(Post(forgedSign, &alice, WithRiskToken()).code(), "2004");
  EXPECT_EQ(CheckVideo(alice, "UIRewardVideo", kAd, skey, Send{}).code(), "2004");
  // The token is made with the right secret but over another body, "00". It covers the encrypted
  // body, so a token from one request does not fit a different one.
  EXPECT_EQ(
      CheckVideo(alice, "UIRewardVideo", kAd, skey, WithRiskToken(RiskToken("00", kDeviceSecret)))
          .code(),
      "2004");
  EXPECT_TRUE(CheckVideo(alice, "UIRewardVideo", kAd, skey).ok());

  // Without protected requests the game sends no token and none is asked for.
  UseSettings(R"({"gameConfig": {"aliyun_protected_open": 0}})");
  // The cool-down since the last key must pass first, or FirstVideo would return an empty string.
  clock_.Advance(60);
  skey = FirstVideo(alice, kAd);
  EXPECT_TRUE(CheckVideo(alice, "UIRewardVideo", kAd, skey, Send{}).ok());
}

TEST_P(RewardsTest, CooldownAndDailyAllowance) {
  UseSettings(R"({"video": {"dailyAllowance": 2}})");
  Account alice = Register("alice");
  ASSERT_FALSE(FirstVideo(alice, kAd).empty());
  // Posted directly because FirstVideo gives back only the key, and this check needs the refusal
  // code.
  Reply soon = Post("Game/RewardVideoFirst?verifyinfo=" + V(alice) + "&adId=a", &alice);
  EXPECT_EQ(soon.code(), "2002");
  // One second short of the earliest accepted moment. With a cool-down of 30 and a slack of 5, 24
  // seconds are refused and 25 accepted. The refused try must not restart the wait, or the single
  // second added next would not be enough.
  clock_.Advance(config_.gameConfig.cVideoCD - config_.video.cooldownSlackSeconds - 1);
  EXPECT_EQ(FirstVideo(alice, kAd), "");
  clock_.Advance(1);
  EXPECT_NE(FirstVideo(alice, kAd), "");

  clock_.Advance(60);
  // The keys fetched above were not confirmed and so took nothing from the allowance of 2: both of
  // these videos are still paid, and the second leaves 0.
  EXPECT_TRUE(WatchVideo(alice, "UIRewardVideo").ok());
  Reply last = WatchVideo(alice, "UIRewardVideo");
  EXPECT_EQ(last.Data<game::RewardVideoCheckBack>().RewardRedCount, 0);
  Reply over = Post("Game/RewardVideoFirst?verifyinfo=" + V(alice) + "&adId=a", &alice);
  EXPECT_EQ(over.code(), "2001");

  // The allowance starts again with the next game day (00:00 UTC+8).
  clock_.Set(NextGameDayStart(clock_.Now()));
  EXPECT_EQ(Sheet(alice).RewardRedCount, 2);
  EXPECT_TRUE(WatchVideo(alice, "UIRewardVideo").ok());
}

TEST_P(RewardsTest, EachVideoKindPaysItsOwnReward) {
  Account alice = Register("alice");
  // A refused reply has no reward to read, so the helper records the failure and returns an empty
  // one, and the remaining kinds are still tried.
  auto reward = [&](std::string_view type) {
    Reply reply = WatchVideo(alice, type);
    EXPECT_TRUE(reply.ok()) << type << ": " << reply.text;
    return reply.ok() ? reply.Data<game::RewardVideoCheckBack>() : game::RewardVideoCheckBack{};
  };
  auto diamonds = reward("GetDiamondRewardVideo");
  EXPECT_GE(diamonds.Diamond, 20);
  EXPECT_LE(diamonds.Diamond, 50);
  EXPECT_EQ(diamonds.Red, 0);
  // The guide's first video pays its fixed amount once, then as an ordinary video.
  EXPECT_EQ(reward("FirstRewardVideo").Red, 1500);
  // The second call falls back to the ordinary range, whose top is 500, instead of paying 1500
  // again.
  EXPECT_LE(reward("FirstRewardVideo").Red, 500);
  // The sign-in pays the day of the cycle, once a game day.
  EXPECT_EQ(reward("SignIn").Red, 300);
  // The clock has not reached the next game day, so the second sign-in is refused. After the day
  // changes the cycle moves on one step, from 300 to 400.
  EXPECT_EQ(WatchVideo(alice, "SignIn").code(), "2009");
  clock_.Set(NextGameDayStart(clock_.Now()));
  EXPECT_EQ(reward("SignIn").Red, 400);
  EXPECT_EQ(WatchVideo(alice, "NoSuchVideo").code(), "2005");
}

TEST_P(RewardsTest, LuckyWheelSpinsAreCounted) {
  UseSettings(R"({"luckyWheel": {"spinsPerDay": 2}})");
  Account alice = Register("alice");
  for (int spin = 0; spin < 2; ++spin) {
    auto prize = WatchVideo(alice, "LuckyWheel").Data<game::RewardVideoCheckBack>();
    // Exactly one of the wheel's prizes: diamonds 30 or 100, or coupons 300 or 1000.
    bool diamond = (prize.Diamond == 30 || prize.Diamond == 100) && prize.Red == 0;
    bool red = (prize.Red == 300 || prize.Red == 1000) && prize.Diamond == 0;
    EXPECT_TRUE(diamond || red) << prize.Red << " " << prize.Diamond;
  }
  // The count tells the spins left, not those made: 2 a day less 2 leaves 0. The next try gets the
  // wheel's own code, 2008, and not the video allowance's 2001.
  EXPECT_EQ(Sheet(alice).LuckyWheelCount, 0);
  EXPECT_EQ(WatchVideo(alice, "LuckyWheel").code(), "2008");
}

TEST_P(RewardsTest, ResourceAmountsAreCheckedPerEvent) {
  Account alice = Register("alice");  // 50 diamonds to start with
  // The rows share one player and run in order, so each balance depends on the rows before it.
  // Moving or adding a granted row changes the later SkipGrowth results and the totals at the end.
  struct Case {
    const char* type;
    // "1" stands for diamonds and "0" for experience, as the totals after the loop show.
    const char* resType;
    const char* num;
    std::string expected;  // "1" granted, "0" not granted, else the refusal code
  } cases[] = {
      {"CommonCrabBubble", "1", "3", "1"},
      {"CommonCrabBubble", "0", "5", "1"},
      {"CommonCrabBubble", "1", "6", "2006"},
      {"CommonCrabBubble", "1", "0", "2006"},
      {"CommonCrabBubble", "1", "-1", "2006"},
      {"CommonLittleAnimal", "0", "1", "1"},
      {"FarmNewCows", "1", "5", "1"},  // exactly cPlantClickDiamondValue
      {"FarmNewCows", "1", "6", "2006"},
      {"FarmNewCows", "0", "5", "2006"},
      {"DailyTaskNormalReward", "0", "100", "1"},
      {"DailyTaskNormalReward", "1", "101", "2006"},
      {"SkipGrowth", "1", "-20", "1"},  // 50 + 3 + 5 - 20 = 38 diamonds
      {"SkipGrowth", "1", "-21", "2006"},
      {"SkipGrowth", "1", "20", "2006"},
      {"UIRewardVideo", "1", "5", "2005"},
      {"SkipGrowth", "1", "-20", "1"},  // 18 left
      {"SkipGrowth", "1", "-20", "2007"},
  };
  for (const Case& c : cases) {
    Reply reply = Post("/Game/NormalGetRes?verifyinfo=" + V(alice) + "&Type=" + c.type +
                           "&ResType=" + c.resType + "&Num=" + c.num,
                       &alice);
    // Success (1 or 0) and the refusal code are folded into one string, so a single column of the
    // table covers the three outcomes.
    std::string got =
        reply.ok() ? std::to_string(reply.data().at("Success").get<int>()) : reply.code();
    EXPECT_EQ(got, c.expected) << c.type << " " << c.resType << " " << c.num << ": " << reply.text;
  }
  auto sheet = Sheet(alice);
  // 58 diamonds less two skips of 20 leave 18. The third skip would need 20, so it is refused
  // whole with 2007 and takes nothing.
  EXPECT_EQ(sheet.Diamond, 18);
  EXPECT_EQ(sheet.Exp, 5 + 1 + 100);
}

TEST_P(RewardsTest, ResourceDailyCapGrantsNothingMore) {
  UseSettings(R"({"resources": {"CommonCrabBubble": {"dailyCap": 2}}})");
  Account alice = Register("alice");
  std::string address =
      "Game/NormalGetRes?verifyinfo=" + V(alice) + "&Type=CommonCrabBubble&ResType=1&Num=5";
  // Beyond the cap the reply is still a success with Success 0, not a refusal. The sheet confirms
  // it: 50 + 5 + 5 = 60 diamonds.
  for (int expected : {1, 1, 0})
    EXPECT_EQ(Post(address, &alice).data().at("Success").get<int>(), expected);
  EXPECT_EQ(Sheet(alice).Diamond, 60);
}

TEST_P(RewardsTest, PlainRedEnvelopesHaveDailyCaps) {
  UseSettings(R"({"plainRed": {"CommonRedCrabBubble": {"red": [10, 30], "dailyCap": 2}}})");
  Account alice = Register("alice");
  std::vector<int> reds;
  // Both addresses reach the endpoint: the game's own "//" and a single "/".
  for (std::string path : {"/Game/NormalGetRed", "Game/NormalGetRed", "/Game/NormalGetRed"}) {
    Reply reply = Post(path + "?verifyinfo=" + V(alice) + "&Type=CommonRedCrabBubble", &alice);
    ASSERT_TRUE(reply.ok()) << reply.text;
    reds.push_back(reply.Whole<game::NormalGetRed>().data.At("RedMoney"));
  }
  EXPECT_GE(reds[0], 10);
  EXPECT_LE(reds[1], 30);
  EXPECT_EQ(reds[2], 0);  // beyond the cap: a success that pays nothing
  Reply cows = Post("/Game/NormalGetRed?verifyinfo=" + V(alice) + "&Type=CommonGetCows", &alice);
  auto grant = cows.Whole<game::NormalGetRed>().data;
  EXPECT_GE(grant.At("RedMoney"), 20);
  EXPECT_GE(grant.At("Exp"), 5);
  // Only what the replies announced may have reached the balance, including the 0 of the capped
  // call.
  EXPECT_EQ(Sheet(alice).Red, reds[0] + reds[1] + grant.At("RedMoney"));
  // SkipGrowth is a known event for NormalGetRes but not for this endpoint, so it is refused like
  // an unknown one.
  EXPECT_EQ(Post("/Game/NormalGetRed?verifyinfo=" + V(alice) + "&Type=SkipGrowth", &alice).code(),
            "2005");
}

// The breeding list shows each kind's most a collection can pay: 1,500 … 4,000 coupons for the
// kinds 10001 … 10006. A request does not name the kind, so no collection may pay above the
// smallest of them; most pay far less, and some come near it.
TEST_P(RewardsTest, CollectionsNeverPayAboveTheBreedingListsValueAndMostPayFarLess) {
  constexpr int kLeastShownValue = 1500;
  Account alice = Register("alice");
  std::vector<int> paid;
  for (int day = 0; day < 5; ++day) {
    // The loop stops exactly at the cap, since a further call would pay 0 and break the check on
    // the smallest payment.
    for (int i = 0; i < config_.plainRed.at("CommonGetCows").dailyCap; ++i) {
      Reply cows =
          Post("/Game/NormalGetRed?verifyinfo=" + V(alice) + "&Type=CommonGetCows", &alice);
      ASSERT_TRUE(cows.ok()) << cows.text;
      paid.push_back(cows.Whole<game::NormalGetRed>().data.At("RedMoney"));
    }
    for (int i = 0; i < config_.video.dailyAllowance; ++i) {
      clock_.Advance(config_.gameConfig.cVideoCD + 1);
      // The argument is evaluated first, so the key is fetched before the check that uses it.
      Reply video = CheckVideo(alice, "RewardGetCows", kAd, FirstVideo(alice, kAd));
      ASSERT_TRUE(video.ok()) << video.text;
      paid.push_back(video.Data<game::RewardVideoCheckBack>().Red);
    }
    // A full day later both the envelope cap and the video allowance start afresh, so every round
    // can draw its full number of payments.
    clock_.Advance(86400);
  }
  std::sort(paid.begin(), paid.end());
  EXPECT_GE(paid.front(), 20);
  EXPECT_LE(paid.back(), kLeastShownValue);
  // 1500 * 4 / 5 = 1200: the largest payment must come near the shown value, not merely stay below
  // it. The median on the next line may be at most 1500 / 10 = 150.
  EXPECT_GE(paid.back(), kLeastShownValue * 4 / 5);
  EXPECT_LE(paid[paid.size() / 2], kLeastShownValue / 10);  // the median is a small envelope
}

TEST_P(RewardsTest, GuideRedEnvelopeIsPaidOncePerPlayer) {
  Account alice = Register("alice");
  // Only Key varies and the sign stays right, so the 2004 for "0123" comes from Key.
  auto guide = [&](std::string_view key) {
    return Post("Game/GameGuide?verifyinfo=" + V(alice) + "&Time=" + std::to_string(clock_.Now()) +
                    "&Key=" + std::string(key) + "&VideoID=945000001&sign=" + std::string(kSign) +
                    "&Type=GameGuide",
                &alice);
  };
  EXPECT_EQ(guide("0123").code(), "2004");
  EXPECT_EQ(guide(kSign).Data<game::RequestGameGuide2000Back>().Red, 1500);
  // A repeat is answered as a success that pays 0. The sheet's 1500 shows that nothing was added a
  // second time.
  EXPECT_EQ(guide(kSign).Data<game::RequestGameGuide2000Back>().Red, 0);
  auto sheet = Sheet(alice);
  EXPECT_EQ(sheet.Red, 1500);
  EXPECT_EQ(sheet.NewUserCount, 1);
}

TEST_P(RewardsTest, BlockedPlayerIsToldButGrantedNothing) {
  Account alice = Register("alice");
  Admin({"set-status", alice.userId, "8", "--title", "账号异常", "--content", "已封禁"});
  // Login still works for a blocked player, because its reply is what carries the status. The
  // calls that would grant something are refused with 1002.
  Reply login = Login(alice);
  ASSERT_TRUE(login.ok());
  EXPECT_EQ(login.Data<game::UserInfoSheet>().status, 8);
  EXPECT_EQ(Post("Game/RewardVideoFirst?verifyinfo=" + V(alice) + "&adId=a", &alice).code(),
            "1002");
  EXPECT_EQ(
      Post("/Game/NormalGetRed?verifyinfo=" + V(alice) + "&Type=CommonGetCows", &alice).code(),
      "1002");
}

// This instantiates the suite; without it the TEST_P bodies above would not run.
IDLEFARM_ON_EVERY_STORE(RewardsTest);

}  // namespace
}  // namespace server::testing
