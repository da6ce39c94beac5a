// The operator's commands and what the game sees of them: every account notice can be shown.
#include "ServerFixture.h"
#include "data/records/AccountReplies.h"

namespace server::testing {
namespace {

// Operator commands are given through Admin and their effect is read back the way the game would
// see it, from the player's sheet and from the online refresh. Refresh is more than a read: a
// waiting common notice is handed out by it and does not come again. The number and order of
// Refresh calls in a test therefore matter.
class AdminTest : public ServerTest {
 protected:
  game::RefreshOnLine Refresh(const Account& account) {
    Reply reply = Post("Data/RefreshOnlineTime?verifyinfo=" + V(account), &account);
    // ASSERT macros return without a value and cannot be used in a function that returns one, so a
    // failure here is recorded and the test goes on.
    EXPECT_TRUE(reply.ok()) << reply.text;
    return reply.Data<game::RefreshOnLine>();
  }
};

// The account goes through statuses 6, 7, 0, 9 and 0, each replacing the one before. Only the step
// from 7 to 0 happens without a command.
TEST_P(AdminTest, AccountStatusesReachTheGame) {
  Account alice = Register("alice");
  int exitCode = 0;
  Admin({"set-status", alice.userId, "6", "--title", "警告", "--content", "请勿刷量"}, &exitCode);
  ASSERT_EQ(exitCode, 0);
  auto warned = Sheet(alice);
  EXPECT_EQ(warned.status, 6);
  ASSERT_TRUE(warned.popUpContent);
  EXPECT_EQ(warned.popUpContent->At("title"), "警告");
  EXPECT_EQ(warned.popUpContent->At("content"), "请勿刷量");
  EXPECT_EQ(Refresh(alice).status, 6);

  // The end time is passed as decimal seconds and comes back in freezeTime as the same text.
  std::string until = std::to_string(kStartTime + 3600);
  Admin({"set-status", alice.userId, "7", "--title", "冻结", "--content", "账号已冻结",
         "--freeze-until", until, "--info", "解冻时间"},
        &exitCode);
  ASSERT_EQ(exitCode, 0);
  auto frozen = Sheet(alice);
  EXPECT_EQ(frozen.status, 7);
  EXPECT_EQ(frozen.popUpContent->At("freezeTime"), until);
  EXPECT_EQ(frozen.popUpContent->At("info"), "解冻时间");
  clock_.Advance(3600);  // the freeze ends by itself
  // The clock now equals the end time exactly, so the freeze is over at that second and not after
  // it.
  EXPECT_EQ(Sheet(alice).status, 0);
  EXPECT_FALSE(Sheet(alice).popUpContent.has_value());

  Admin({"set-status", alice.userId, "9", "--title", "封禁", "--content", "永久封禁"});
  EXPECT_EQ(Sheet(alice).status, 9);
  Admin({"set-status", alice.userId, "0"});
  EXPECT_EQ(Sheet(alice).status, 0);
}

// A forced log-out shows as Valid 0 in the sheet and as allowLoginStatus 0 in the refresh. The
// player's calls are still accepted meanwhile, since the notice has to reach the game through
// them.
TEST_P(AdminTest, ForcedLogOutNotice) {
  Account alice = Register("alice");
  Admin({"logout", alice.userId, "--title", "下线通知", "--content", "账号在别处登录"});
  EXPECT_EQ(Sheet(alice).Valid, 0);
  auto refresh = Refresh(alice);
  EXPECT_EQ(refresh.allowLoginStatus, 0);
  ASSERT_TRUE(refresh.allowLoginContent);
  EXPECT_EQ(refresh.allowLoginContent->At("title"), "下线通知");
  Admin({"logout", alice.userId, "--clear"});
  EXPECT_EQ(Sheet(alice).Valid, 1);
  EXPECT_EQ(Refresh(alice).allowLoginStatus, 1);
}

// Alice has one notice waiting and Bob two. Each refresh hands out one, in the order they were
// posted, and Alice having seen the common one does not use it up for Bob.
TEST_P(AdminTest, CommonNoticeIsShownOncePerPlayer) {
  Account alice = Register("alice");
  Account bob = Register("bob");
  Admin(
      {"notice", "all", "--title", "维护公告", "--subtitle", "今晚维护", "--content", "22点停服"});
  Admin({"notice", bob.userId, "--title", "补偿", "--content", "已发放", "--button", "好的"});
  auto first = Refresh(alice);
  EXPECT_EQ(first.popCommonStatus, 1);
  ASSERT_TRUE(first.popCommonContent);
  EXPECT_EQ(first.popCommonContent->At("title"), "维护公告");
  EXPECT_EQ(first.popCommonContent->At("subtitle"), "今晚维护");
  // The notice to all was posted without --button, so this is the default label; Bob's own notice
  // below carries the one it was given.
  EXPECT_EQ(first.popCommonContent->At("button"), "我知道了");
  EXPECT_EQ(Refresh(alice).popCommonStatus, 0);

  EXPECT_EQ(Refresh(bob).popCommonContent->At("title"), "维护公告");
  EXPECT_EQ(Refresh(bob).popCommonContent->At("button"), "好的");
  EXPECT_EQ(Refresh(bob).popCommonStatus, 0);
}

TEST_P(AdminTest, ShowsPlayersAndRefusesBadInput) {
  Account alice = Register("alice");
  std::string players = Admin({"players"});
  // A line of the list has the id, two spaces and the quoted name, as in 100001  "alice".
  EXPECT_NE(players.find(alice.userId + "  \"alice\""), std::string::npos) << players;
  std::string shown = Admin({"show", alice.userId});
  EXPECT_NE(shown.find("diamonds 50"), std::string::npos) << shown;
  EXPECT_EQ(shown.find(alice.token), std::string::npos);  // the token is not shown

  int exitCode = 0;
  Admin({"set-status", alice.userId, "5", "--title", "t", "--content", "c"}, &exitCode);
  // Status 5 is not accepted. Any non-zero exit will do here, while the refusals below must exit
  // with exactly 1.
  EXPECT_NE(exitCode, 0);
  Admin({"set-status", alice.userId, "7", "--title", "t", "--content", "c"}, &exitCode);
  EXPECT_EQ(exitCode, 1);  // no end time
  Admin({"show", "424242"}, &exitCode);
  EXPECT_EQ(exitCode, 1);
  Admin({"approve", "77"}, &exitCode);
  EXPECT_EQ(exitCode, 1);
  // The target is neither "all" nor a player's id.
  Admin({"notice", "someone", "--title", "t", "--content", "c"}, &exitCode);
  EXPECT_EQ(exitCode, 1);
}

IDLEFARM_ON_EVERY_STORE(AdminTest);

}  // namespace
}  // namespace server::testing
