// Registration through the WeChat stand-in, login with the stored ids, the identity checks
// every call makes, the game configuration with its update, and the share address.
#include "ServerFixture.h"
#include "data/records/AccountReplies.h"
#include "data/records/GameConfigSheet.h"
#include "data/records/LoginRecords.h"
#include "server/Protocol.h"

namespace server::testing {
namespace {

using AccountsTest = ServerTest;

// Registration is checked twice here: first as the parsed sheet a new player receives, then as the
// sheet a login returns an hour later. The last part looks at the raw data object, because a
// parsed sheet shows values and not which member names were sent.
TEST_P(AccountsTest, RegistrationGivesTheWholePlayerRecord) {
  Account alice = Register("alice");
  const game::UserInfoSheet& sheet = alice.sheet;
  EXPECT_EQ(sheet.UserID, "100001");
  EXPECT_EQ(sheet.TokenID.size(), 32u);
  EXPECT_EQ(sheet.RewardRedCount, 30);
  EXPECT_EQ(sheet.Red, 0);
  EXPECT_EQ(sheet.Diamond, 50);
  EXPECT_EQ(sheet.QueryTimes, 5);
  EXPECT_EQ(sheet.LuckyWheelCount, 5);
  EXPECT_EQ(sheet.DailyHTSYCount, 10);
  EXPECT_EQ(sheet.NewUserCount, 0);
  EXPECT_EQ(sheet.LandCount, 3);
  // Times travel as decimal strings of seconds. The test's clock stands still until Advance, so an
  // exact match is possible.
  EXPECT_EQ(sheet.ServerTime, std::to_string(kStartTime));
  EXPECT_EQ(sheet.Valid, 1);
  EXPECT_EQ(sheet.status, 0);
  // The pop-up content is optional and stays absent while status is 0; a status set by the
  // operator fills it.
  EXPECT_FALSE(sheet.popUpContent.has_value());
  EXPECT_EQ(sheet.BannerStatus, 1);
  EXPECT_EQ(sheet.InterStatus, 1);
  EXPECT_EQ(sheet.checkJbpTjhcShowUser, 1);
  EXPECT_EQ(sheet.Channel, "1001");

  // A returning player is known by the stored ids.
  clock_.Advance(3600);
  // Login takes the account as Register returned it, so this also shows that logging in leaves
  // both the user id and the token as they were.
  Reply login = Login(alice);
  ASSERT_TRUE(login.ok()) << login.text;
  auto again = login.Data<game::UserInfoSheet>();
  EXPECT_EQ(again.UserID, alice.userId);
  EXPECT_EQ(again.TokenID, alice.token);
  // LastLoginTime is the login before this one. Registration counts as a login, so it reads
  // kStartTime, while ServerTime already reads kStartTime + 3600.
  EXPECT_EQ(again.LastLoginTime, std::to_string(kStartTime));
  EXPECT_EQ(again.ServerTime, std::to_string(kStartTime + 3600));
  // Every member the game reads is on the wire.
  for (const char* member : {"UserID",
                             "TokenID",
                             "RewardRedCount",
                             "DailyHTSYCount",
                             "Diamond",
                             "Exp",
                             "Red",
                             "TxRed",
                             "QueryTimes",
                             "LuckyWheelCount",
                             "LandCount",
                             "NewUserCount",
                             "ServerTime",
                             "LastLoginTime",
                             "Valid",
                             "PositionId",
                             "ShareUserCount",
                             "status",
                             "TJHC",
                             "Channel",
                             "RiskLevel",
                             "quality",
                             "customfield1",
                             "customfield2",
                             "customfield3",
                             "InterStatus",
                             "BannerStatus",
                             "checkJbpTjhcShowUser"})
    EXPECT_TRUE(login.data().contains(member)) << member;
}

// One WeChat identity maps to one player however often it registers. The second registration keeps
// the user id but issues a new token, and from then on the first token is refused with 1001.
TEST_P(AccountsTest, SigningInWithWeChatAgainReplacesTheToken) {
  Account first = Register("alice");
  Account second = Register("alice");
  EXPECT_EQ(second.userId, first.userId);
  EXPECT_NE(second.token, first.token);
  EXPECT_EQ(Login(first).code(), "1001");
  EXPECT_TRUE(Login(second).ok());
}

// The WeChat exchange is done by hand here (authorize, then code for token), so that openid and
// access token can be paired wrongly. The three refusals share code 1003 but have different
// causes: an unknown token, a token of another openid, and an expired one.
TEST_P(AccountsTest, RegistrationNeedsTheWeChatTokenOfThatOpenId) {
  Account bob = Register("bob");
  auto code = Get("/dev/wx/authorize?identity=mallory");
  auto token = game::ParseRecord<game::WXLoginInfo>(
      Get("/sns/oauth2/access_token?appid=" + std::string(kAppId) + "&secret=" +
          std::string(kAppSecret) + "&code=" + code->body + "&grant_type=authorization_code")
          ->body);
  // Registration sends its record in verifyinfo and passes no account to Post, since a registering
  // player has no user id or token yet.
  auto registerWith = [&](std::string openid, std::string accessToken) {
    game::NewPlayerLogin login;
    login.openid = std::move(openid);
    login.access_token = std::move(accessToken);
    return Post("data/Register?verifyinfo=" + game::DumpRecord(login));
  };
  EXPECT_EQ(registerWith(bob.openid, "made-up-token").code(), "1003");
  // Mallory's own token does not open Bob's account.
  EXPECT_EQ(registerWith(bob.openid, token.access_token).code(), "1003");
  // The clock moves by exactly the token's lifetime, so a token is already expired at the boundary
  // and not one second after it. The openid below is the token's own, which leaves expiry as the
  // reason for the refusal.
  clock_.Advance(config_.wechat.tokenTtlSeconds);
  EXPECT_EQ(registerWith(token.openid, token.access_token).code(), "1003");
}

// The table varies the authorization header and the player, and the stale verifyinfo token follows
// separately because it needs two different accounts in one call. Code 1001 is expected
// throughout, so the code does not tell a caller which check failed.
TEST_P(AccountsTest, EveryCallChecksTheIdentity) {
  Account alice = Register("alice");
  Account wrongToken = alice;
  wrongToken.token = std::string(32, 'x');
  Account unknown = alice;
  unknown.userId = "999999";
  std::string share = "Game/Share?verifyinfo=";
  struct Case {
    const char* what;
    // This is a reference, so the accounts named in the table must outlive it; alice and unknown
    // are locals declared before it.
    const Account& as;
    Send send;
    std::string expectedCode;
  } cases[] = {
      {"no authorization header", alice, NoAuthorization(), "1001"},
      {"forged authorization", alice, WithAuthorization(std::string(32, '0')), "1001"},
      {"authorization of another token", alice,
       WithAuthorization(AuthorizationDigest(alice.userId, "yyyyyyyyyyyy")), "1001"},
      {"unknown player", unknown, {}, "1001"},
  };
  for (const Case& c : cases) {
    Reply reply = Post(share + V(c.as), &c.as, c.send);
    // A refusal is still HTTP 200. The error is in the reply's code and message, so checking the
    // status alone would miss it.
    EXPECT_EQ(reply.status, 200) << c.what;
    EXPECT_EQ(reply.code(), c.expectedCode) << c.what;
    EXPECT_FALSE(reply.msg().empty()) << c.what;
  }
  // The right authorization with a verifyinfo token that is not the current one.
  Reply stale = Post(share + V(wrongToken), &alice);
  EXPECT_EQ(stale.code(), "1001");
  // The same call with matching ids succeeds, which shows that the refusals above come from the
  // identity and not from the request.
  EXPECT_TRUE(Post(share + V(alice), &alice).ok());
}

TEST_P(AccountsTest, GameConfigurationAndUpdate) {
  // The query stops right after "game_ver=", so each request below must begin its suffix with a
  // version.
  std::string query = "config/GetGameConfig?time=" + std::to_string(kStartTime) + "&game_ver=";
  Reply current = Post(query + "1.0.0&channel=1001");
  ASSERT_TRUE(current.ok()) << current.text;
  auto sheet = current.Data<game::GameConfigSheet>();
  // In this sheet success is 0 when the client's version may stay and 1 when it has to update:
  // 1.0.0 gives 0 and 0.9.3 gives 1.
  EXPECT_EQ(sheet.success, 0);
  EXPECT_EQ(sheet.cVideoCD, 30);
  EXPECT_EQ(sheet.aliyun_protected_open, 1);
  EXPECT_EQ(sheet.cGrowTime.size(), 6u);
  EXPECT_EQ(sheet.cPlantClickDiamondValue, 5);

  Reply old = Post(query + "0.9.3&channel=1001");
  auto update = old.Data<game::GameConfigSheet>();
  EXPECT_EQ(update.success, 1);
  // The address is the public base followed directly by "download/", so publicBaseUrl has to end
  // in a slash.
  EXPECT_EQ(update.apk_url, config_.publicBaseUrl + "download/idlefarm-1.1.0.apk");
  EXPECT_EQ(update.msg, config_.update.message);
  auto apk = Get("/download/idlefarm-1.1.0.apk");
  ASSERT_TRUE(apk);
  EXPECT_EQ(apk->status, 200);
  EXPECT_EQ(apk->body, "PK-not-really-an-apk");
  // The download path must not answer for a file name other than the ones it offers.
  EXPECT_EQ(Get("/download/server.json")->status, 404);
  // The consent screen's policy page, at both the plain and the doubled slash.
  for (const char* path : {"/privacyPolicy", "//privacyPolicy"}) {
    auto policy = Get(path);
    ASSERT_TRUE(policy) << path;
    EXPECT_EQ(policy->status, 200) << path;
    EXPECT_NE(policy->body.find("隐私政策"), std::string::npos) << path;
  }

  // With ids the request carries the user id, proven by the authorization header. Ids that do
  // not check out (a stale login, another phone's newer token, a reset database) still get the
  // configuration, which is everyone's: the login that follows is refused instead.
  Account alice = Register("alice");
  EXPECT_TRUE(Post(query + "1.0.0&UserID=" + alice.userId, &alice).ok());
  Reply stale =
      Post(query + "1.0.0&UserID=" + alice.userId, &alice, WithAuthorization(std::string(32, 'a')));
  ASSERT_TRUE(stale.ok()) << stale.text;
  EXPECT_EQ(stale.Data<game::GameConfigSheet>().cVideoCD, 30);
  // The header belongs to alice but the id does not, and the configuration is still given.
  EXPECT_TRUE(Post(query + "1.0.0&UserID=999999", &alice).ok());
}

TEST_P(AccountsTest, ShareAddressAndInvitedPlayers) {
  Account alice = Register("alice");
  Reply share = Post("Game/Share?verifyinfo=" + V(alice), &alice);
  ASSERT_TRUE(share.ok()) << share.text;
  std::string url = share.Data<game::InviteUrl>().Url;
  EXPECT_EQ(url, config_.publicBaseUrl + "invite/" + alice.userId);
  // Get wants a path, so the scheme and host are cut off: the part kept starts at "/invite". The
  // slash it searches for is the last character of publicBaseUrl.
  EXPECT_EQ(Get(url.substr(url.find("/invite")))->status, 200);

  Register("bob", alice.userId);  // came through Alice's share
  Register("carol", "1");         // the default parent channel names nobody
  Register("bob", alice.userId);  // signing in again does not count twice
  // Of the three registrations above only Bob's first one counts, hence 1.
  EXPECT_EQ(Sheet(alice).ShareUserCount, 1);
}

// Play time is the sum of the gaps between refreshes, leaving out gaps long enough to be a break.
// Nothing in the reply shows the total, so it is read through the operator's show command.
TEST_P(AccountsTest, OnlineRefreshCountsPlayTime) {
  Account alice = Register("alice");
  auto refresh = [&] {
    Reply reply = Post("Data/RefreshOnlineTime?verifyinfo=" + V(alice), &alice);
    EXPECT_TRUE(reply.ok()) << reply.text;
    return reply.Data<game::RefreshOnLine>();
  };
  game::RefreshOnLine first = refresh();
  EXPECT_EQ(first.status, 0);
  EXPECT_FALSE(first.popUpContent.has_value());
  EXPECT_EQ(first.allowLoginStatus, 1);
  EXPECT_EQ(first.popCommonStatus, 0);
  clock_.Advance(120);
  refresh();
  clock_.Advance(3600);  // a break is not play time
  refresh();
  // The refreshes come at 0, 120 and 3720 seconds. The first gap adds 120, the second, of 3600,
  // adds nothing, so the total stays 120.
  EXPECT_NE(Admin({"show", alice.userId}).find("online 120 s"), std::string::npos);
}

// TEST_P tests run only through an instantiation of their suite, so this line must stay; a new
// TEST_P above is picked up by it.
IDLEFARM_ON_EVERY_STORE(AccountsTest);

}  // namespace
}  // namespace server::testing
