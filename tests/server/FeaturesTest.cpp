// The treasure bowl, the daily-reward tiers, ad events and the saved game record.
#include "ServerFixture.h"
#include "data/records/AccountReplies.h"
#include "data/records/CashReplies.h"
#include "data/records/ChipReplies.h"
#include "data/records/RewardReplies.h"

namespace server::testing {
namespace {

// The helpers read the treasure bowl in two forms: Bowl keeps the raw reply for tests that check
// keys and JSON types, and BowlData parses it for tests that compare values. Reading the bowl has
// an effect of its own, because a renewed category is reported in UpdatePiece only once. A test
// that needs several facts from one renewal must take them from a single read.
class FeaturesTest : public ServerTest {
 protected:
  Reply Bowl(const Account& account) {
    Reply reply = Post("data/GetJBPData?verifyinfo=" + V(account), &account);
    EXPECT_TRUE(reply.ok()) << reply.text;
    return reply;
  }
  game::GetJBPDataCheckBack BowlData(const Account& account) {
    return Bowl(account).Data<game::GetJBPDataCheckBack>();
  }
};

// Pieces in the bowl and pieces earned by a video are both held to this list of keys.
constexpr const char* kPieceKeys[] = {"id",       "restTime", "timeLimit", "pieces", "piecesMax",
                                      "category", "url",      "title",     "amount", "content"};

TEST_P(FeaturesTest, BowlHasFourPrizesWithEveryKey) {
  Account alice = Register("alice");
  Reply reply = Bowl(alice);
  const auto& pieces = reply.data().at("PieceData");
  // The loop below indexes four entries, so a wrong count has to end the test here.
  ASSERT_EQ(pieces.size(), 4u);
  const char* categories[] = {"3day", "7day", "15day", "30day"};
  for (size_t i = 0; i < 4; ++i) {
    for (const char* key : kPieceKeys) {
      ASSERT_TRUE(pieces[i].contains(key)) << key;
      // Numbers are sent as strings too, which is why the counts below are compared with "0" and
      // not 0.
      EXPECT_TRUE(pieces[i][key].is_string()) << key;
    }
    EXPECT_EQ(pieces[i]["category"], categories[i]);
    EXPECT_EQ(pieces[i]["pieces"], "0");
    // No time has passed since the period began, so the whole limit is left.
    EXPECT_EQ(pieces[i]["restTime"], pieces[i]["timeLimit"]);
    // UpdatePiece runs parallel to PieceData: the same index means the same category.
    EXPECT_EQ(reply.data().at("UpdatePiece")[i]["PieceDataUpdated"], "0");
  }
  std::string url = pieces[0]["url"];
  // Get wants a path, so the address is cut at "/chips/" to drop the host.
  auto picture = Get(url.substr(url.find("/chips/")));
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->status, 200);
  EXPECT_EQ(picture->get_header_value("Content-Type"), "image/png");
}

// Periods follow on from each other without regard to when the bowl is read. A read that comes
// late finds the new period already running, and the categories keep their own time.
TEST_P(FeaturesTest, CategoryIsRenewedWhenItsTimeIsUp) {
  Account alice = Register("alice");
  BowlData(alice);
  // This is 100 seconds past the end of the 3-day period, while the 7-day one still runs.
  clock_.Advance(3 * 86400 + 100);
  auto renewed = BowlData(alice);
  EXPECT_EQ(renewed.PieceData[0]->pieces, "2");  // exchanged for the starting pieces
  // The new period started when the old one ended and not at this read, so 100 of its 259200
  // seconds are gone.
  EXPECT_EQ(renewed.PieceData[0]->restTime, std::to_string(3 * 86400 - 100));
  EXPECT_EQ(renewed.UpdatePiece[0]->PieceDataUpdated, "1");
  EXPECT_EQ(renewed.UpdatePiece[1]->PieceDataUpdated, "0");
  // The 7-day category was not renewed: 604800 less the 259300 seconds passed leaves 345500, which
  // is 4 days less 100 seconds.
  EXPECT_EQ(renewed.PieceData[1]->restTime, std::to_string(4 * 86400 - 100));
  // Told once.
  EXPECT_EQ(BowlData(alice).UpdatePiece[0]->PieceDataUpdated, "0");
  // The clock is now 7 days and 100 seconds from the start. The 7-day period has just ended, the
  // second 3-day period ended at day 6, and the 15-day one goes on.
  clock_.Advance(4 * 86400);
  auto week = BowlData(alice);
  EXPECT_EQ(week.UpdatePiece[1]->PieceDataUpdated, "1");
  EXPECT_EQ(week.PieceData[1]->pieces, "4");
  EXPECT_EQ(week.UpdatePiece[0]->PieceDataUpdated, "1");  // its second period is over too
  EXPECT_EQ(week.UpdatePiece[2]->PieceDataUpdated, "0");
}

TEST_P(FeaturesTest, VideosBringPiecesAndTjhcUpToTheGoal) {
  // Chances of 100 percent and a range of 5 to 5 take the luck out of the rewards, so exact
  // amounts can be expected.
  UseSettings(R"({"chips": {"videoPieceChancePercent": 100, "videoTjhcChancePercent": 100,
                            "videoTjhcFen": [5, 5], "tjhcGoalFen": 12}})");
  Account alice = Register("alice");
  Reply first = WatchVideo(alice, "UIRewardVideo");
  const auto& earned = first.data().at("PieceData");
  ASSERT_EQ(earned.size(), 1u);
  for (const char* key : kPieceKeys) EXPECT_TRUE(earned[0].contains(key)) << key;
  EXPECT_EQ(earned[0]["pieces"], "1");
  EXPECT_EQ(first.Data<game::RewardVideoCheckBack>().TJHC, 5);
  // Which category gets the piece is not fixed, so it is taken from the reply and looked for in
  // the bowl.
  std::string category = earned[0]["category"];

  auto bowl = BowlData(alice);
  for (const auto& piece : bowl.PieceData)
    EXPECT_EQ(piece->pieces, piece->category == category ? "1" : "0");
  EXPECT_EQ(WatchVideo(alice, "UIRewardVideo").Data<game::RewardVideoCheckBack>().TJHC, 5);
  // The third video fills the bar to its goal (12 fen) and no further; a fourth adds nothing.
  EXPECT_EQ(WatchVideo(alice, "UIRewardVideo").Data<game::RewardVideoCheckBack>().TJHC, 2);
  // The videos gave 5, 5 and 2: after 10 fen only 2 were left to the goal of 12.
  EXPECT_EQ(Sheet(alice).TJHC, 12);
  EXPECT_EQ(WatchVideo(alice, "UIRewardVideo").Data<game::RewardVideoCheckBack>().TJHC, 0);
  EXPECT_EQ(Sheet(alice).TJHC, 12);
}

// The first PieceFirstVideo gives one piece in each of the four categories and 100 TJHC. Watching
// it again is not refused, but brings only Red.
TEST_P(FeaturesTest, GuideChipVideoFillsEveryCategoryOnce) {
  Account alice = Register("alice");
  auto guide = WatchVideo(alice, "PieceFirstVideo").Data<game::RewardVideoCheckBack>();
  ASSERT_EQ(guide.PieceData.size(), 4u);
  for (const auto& piece : guide.PieceData) EXPECT_EQ(piece->pieces, "1");
  EXPECT_EQ(guide.TJHC, 100);
  auto again = WatchVideo(alice, "PieceFirstVideo").Data<game::RewardVideoCheckBack>();
  EXPECT_TRUE(again.PieceData.empty());
  EXPECT_EQ(again.TJHC, 0);
  // Only the lower bound is checked, as the amount is not fixed by this test's settings.
  EXPECT_GE(again.Red, 200);
}

TEST_P(FeaturesTest, FullSetWinsThePrizeForReview) {
  // The guide video gives 2 pieces per category and the 3-day prize needs 2, so one video
  // completes that set. The other prizes need 200 or more and stay far from complete.
  UseSettings(R"({"chips": {"guidePiecesPerCategory": 2, "prizes": [
      {"id": 1, "category": "3day", "timeLimitSeconds": 259200, "piecesMax": 2, "amountYuan": 10,
       "exchangePieces": 2, "title": "3天大奖", "content": "集齐2个碎片"},
      {"id": 2, "category": "7day", "timeLimitSeconds": 604800, "piecesMax": 200, "amountYuan": 30,
       "exchangePieces": 4, "title": "7天大奖", "content": "c"},
      {"id": 3, "category": "15day", "timeLimitSeconds": 1296000, "piecesMax": 400,
       "amountYuan": 100, "exchangePieces": 8, "title": "15天大奖", "content": "c"},
      {"id": 4, "category": "30day", "timeLimitSeconds": 2592000, "piecesMax": 800,
       "amountYuan": 300, "exchangePieces": 20, "title": "30天大奖", "content": "c"}]}})");
  Account alice = Register("alice");
  WatchVideo(alice, "PieceFirstVideo");
  auto bowl = BowlData(alice);
  EXPECT_EQ(bowl.PieceData[0]->pieces, "0");  // the category starts again
  // The 7-day category keeps its 2 pieces; winning one prize restarts that category alone.
  EXPECT_EQ(bowl.PieceData[1]->pieces, "2");
  std::string held = Admin({"withdrawals"});
  // The prize is listed among the withdrawals for the operator, with its id and its amountYuan of
  // 10 written as 10.00.
  EXPECT_NE(held.find("player " + alice.userId + " \"alice\", prize 1, 10.00 yuan"),
            std::string::npos)
      << held;
}

TEST_P(FeaturesTest, DailyRewardTiers) {
  Account alice = Register("alice");
  // Whole is used in place of Data because these records have a data member of their own.
  auto sheet = Post("config/GetDailyRewardConfig?verifyinfo=" + V(alice), &alice)
                   .Whole<game::DailyRewardSheet>();
  ASSERT_EQ(sheet.data.size(), 3u);
  EXPECT_EQ(sheet.data[0].At("id"), 1);
  EXPECT_EQ(sheet.data[0].At("amount"), 30);
  EXPECT_EQ(sheet.data[2].At("sort"), 3);
  auto amounts = Post("data/GetDailyRewardData?verifyinfo=" + V(alice), &alice)
                     .Whole<game::DailyRewardUserInfoSheet>()
                     .data;
  EXPECT_EQ(amounts.size(), 3u);
  // Before the first draw the amounts are present for all three tiers, at zero.
  EXPECT_EQ(amounts.At("QueryMoney3"), 0);
  auto draw = WatchVideo(alice, "DailyBonus").Data<game::RewardVideoCheckBack>();
  ASSERT_TRUE(draw.QueryData.has_value());
  ASSERT_EQ(draw.QueryData->size(), 3u);
  // The drawn amounts are not fixed, so each tier is held to a range of 300 to 1500.
  for (const auto& [key, value] : *draw.QueryData) {
    EXPECT_GE(value, 300) << key;
    EXPECT_LE(value, 1500) << key;
  }
  // The daily draw pays into its tiers and not into Red.
  EXPECT_EQ(draw.Red, 0);
}

// Each reply carries both the banner and the interstitial status, whichever ad the event was
// about. Only banner clicks use up the limit of 2 set here: the show before them does not count.
TEST_P(FeaturesTest, AdEventsAnswerWhatMayStillBeShown) {
  UseSettings(R"({"ads": {"bannerClicksPerDay": 2}})");
  Account alice = Register("alice");
  auto record = [&](std::string_view type) {
    Reply reply =
        Post("Event/Record?verifyinfo=" + V(alice) + "&Type=" + std::string(type), &alice);
    EXPECT_TRUE(reply.ok()) << type << ": " << reply.text;
    return reply.Data<game::RefreshClickEvent>();
  };
  EXPECT_EQ(record("OnBannerAdShow").BannerStatus, 1);
  EXPECT_EQ(record("OnBannerAdClick").BannerStatus, 1);
  auto second = record("OnBannerAdClick");
  EXPECT_EQ(second.BannerStatus, 0);  // enough banner clicks for today
  EXPECT_EQ(second.InterStatus, 1);
  // An interstitial event still reports the banner as used up, and so does the sheet below.
  EXPECT_EQ(record("OnInterAdShow").BannerStatus, 0);
  EXPECT_EQ(Sheet(alice).BannerStatus, 0);
  // The clock is set to the very start of the next game day, where the click count begins anew.
  clock_.Set(NextGameDayStart(clock_.Now()));
  EXPECT_EQ(record("OnInterAdClick").BannerStatus, 1);

  Reply click =
      Post("Event/Record?verifyinfo=" + V(alice) + "&Type=OnRewardAdClick&VideoID=945001", &alice);
  EXPECT_EQ(click.Data<game::RefreshClickEvent>().status, 0);
  // An event type the server does not know is refused with 2005.
  EXPECT_EQ(Post("Event/Record?verifyinfo=" + V(alice) + "&Type=Nothing", &alice).code(), "2005");
}

TEST_P(FeaturesTest, GameRecordIsKeptAsSent) {
  UseSettings(R"({"gameData": {"maxBytes": 64}})");
  Account alice = Register("alice");
  auto fetch = [&] {
    return Post("data/GetGameData?verifyinfo=" + V(alice), &alice).Whole<game::GUserData>().data;
  };
  // A player who has never saved gets an empty string and not an error.
  EXPECT_EQ(fetch(), "");
  std::string saved = "7A1B2C3D4E5F60718293A4B5C6D7E8F9";
  Reply save = Post("Data/Save?verifyinfo=" + V(alice, true) + "&data=" + saved, &alice);
  ASSERT_TRUE(save.ok()) << save.text;
  EXPECT_EQ(fetch(), saved);
  // One byte over the limit of 64 set above.
  Reply tooLarge =
      Post("Data/Save?verifyinfo=" + V(alice, true) + "&data=" + std::string(65, 'A'), &alice);
  EXPECT_EQ(tooLarge.code(), "4001");
  // The refused save leaves the earlier record in place.
  EXPECT_EQ(fetch(), saved);
}

IDLEFARM_ON_EVERY_STORE(FeaturesTest);

}  // namespace
}  // namespace server::testing
