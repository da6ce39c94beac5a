// The session's companion: currency changes and their events, the local and server saves of
// the player record, the server fetch, the day change and the daily task maps.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "SessionFixture.h"
#include "core/TimeUtil.h"
#include "data/Paths.h"
#include "data/records/CUserData.h"
#include "session/GameManager.h"

using namespace game;
using Fram::Utils;
using platform::HttpMethod;

namespace session_test {
namespace {

// Gives the tests short access to the player's server and client records, and a log of the events
// they chose to listen for.
class UtilsTest : public SessionTest {
 protected:
  // The arguments are copied into the log, so a test can inspect them after the sender has
  // returned.
  void Listen(EventMsgID id) {
    MessageManager::Inst()->AddListener(id, [this, id](const MsgArgs& args) {
      sent.push_back({id, args});
    });
  }
  // Counts since the log was last cleared; each comparison adds 1 for a match and 0 otherwise.
  int Count(EventMsgID id) const {
    int n = 0;
    for (auto& s : sent) n += s.id == id;
    return n;
  }
  struct Event {
    EventMsgID id;
    MsgArgs args;
  };
  std::vector<Event> sent;
  // The records of the process-wide state, which SetUp makes afresh.
  UserInfoSheet& server() { return Global::Inst()->userData.sUserData; }
  CUserData& client() { return Global::Inst()->userData.cUserData; }
};

// Withdrawable means at least 3000 coupons held and fewer than 9000 withdrawn so far. The cases
// sit on both sides of each limit; in the last, 3100 - 200 = 2900 falls short.
TEST_F(UtilsTest, CouponChangesTellWhetherTheBalanceCanBeWithdrawn) {
  struct Case {
    int32_t red, txRed, add;
    bool withdrawable;
  } cases[] = {
      {2990, 0, 9, false},     // 2999
      {2990, 0, 10, true},     // exactly 3000
      {5000, 8999, 0, true},   // still under the withdrawn limit
      {5000, 9000, 0, false},  // withdrawn enough already
      {3100, 0, -200, false},  // spending can take it below again
  };
  Listen(EventMsgID::EVENT_GAME_GET_red);
  for (const auto& c : cases) {
    // The log is emptied for each case, so the size check below proves one event per change, even
    // when the change is 0.
    sent.clear();
    server().Red = c.red;
    server().TxRed = c.txRed;
    // The second argument asks for a redraw only; the coupon event is sent although it is false.
    Utils::ChangeUserRed(c.add, false);
    EXPECT_EQ(server().Red, c.red + c.add);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(ArgAs<bool>(sent[0].args, 0), c.withdrawable) << c.red << "+" << c.add;
  }
}

TEST_F(UtilsTest, EveryCurrencyAsksForARedrawOnlyWhenTold) {
  Listen(EventMsgID::EVENT_GAME_REFREUSERDATA);
  // Starting from zeroed balances lets the sums at the end be exact, such as 10 + 1 = 11 coupons.
  server() = {};
  Utils::ChangeUserRed(10, true);
  Utils::ChangeUserDiamond(5, true);
  Utils::ChangeUserExp(7, true);
  Utils::ChangeUserTJHC(1.5f, true);
  EXPECT_EQ(Count(EventMsgID::EVENT_GAME_REFREUSERDATA), 4);
  Utils::ChangeUserRed(1, false);
  Utils::ChangeUserDiamond(1, false);
  Utils::ChangeUserExp(1, false);
  Utils::ChangeUserTJHC(1, false);
  // The count is cumulative, so staying at 4 means the second round sent no redraw event. The
  // balances below still include that round's amounts.
  EXPECT_EQ(Count(EventMsgID::EVENT_GAME_REFREUSERDATA), 4);
  EXPECT_EQ(server().Red, 11);
  EXPECT_EQ(server().Diamond, 6);
  EXPECT_EQ(server().Exp, 8);
  EXPECT_FLOAT_EQ(server().TJHC, 2.5f);
}

// The value is capped at 19999: 19990 + 20 would be 20010 and is cut, while 19990 + 5 = 19995
// stays below the cap and is kept as it is.
TEST_F(UtilsTest, TheTreasureBowlProgressNeverReachesItsGoal) {
  server().TJHC = 19990;
  Utils::ChangeUserTJHC(20, false);
  EXPECT_FLOAT_EQ(server().TJHC, 19999);
  server().TJHC = 19990;
  Utils::ChangeUserTJHC(5, false);
  EXPECT_FLOAT_EQ(server().TJHC, 19995);
}

TEST_F(UtilsTest, ALocalSaveReadsBackAsTheSameRecord) {
  // SaveLocalGameData writes nothing for a player still in the guide or without land, so the
  // record must qualify first.
  PlayerPastTheGuide();
  client().gDailyTaskProgressArr = {{10001, 3}, {20000, 1}};
  // These keys are floats and must come back bit for bit: a key rounded in the text would make
  // both the comparison below and lookups such as at(0.2f) fail.
  client().gDailyTaskProgressClickArr = {{0.2f, 1}, {0.4f, 0}};
  client().TaskProgress = 0.4f;
  client().LoginTime = "1700000000";
  Utils::SaveLocalGameData();
  ASSERT_TRUE(Utils::HaveData());
  // The file is the encrypted line, never the plain JSON.
  std::ifstream file(Paths::DataPath());
  std::string line;
  std::getline(file, line);
  // gLands is a field name that plain JSON would contain.
  EXPECT_EQ(line.find("gLands"), std::string::npos);
  auto back = DataManager::Inst()->Data().ReadData<CUserData>(Paths::DataPath());
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, client());
}

// Each condition is broken while the other holds: first a land but no guide progress, then
// progress but no land. Either alone must prevent the file from being written.
TEST_F(UtilsTest, NoLocalSaveBeforeTheGuideIsOverOrWithoutALand) {
  client().gLands[0] = Land(0, 1, 10);
  client().gMainTaskProgress = 0;
  Utils::SaveLocalGameData();
  EXPECT_FALSE(Utils::HaveData());
  client().gMainTaskProgress = 1;
  client().gLands.clear();
  Utils::SaveLocalGameData();
  EXPECT_FALSE(Utils::HaveData());
}

TEST_F(UtilsTest, TheServerGameDataEncodingRoundTripsAndIsNotPlain) {
  PlayerPastTheGuide();
  const std::string json = DumpRecord(client());
  const std::string encoded = Utils::EncodeGameData(json);
  // The encoded text is upper-case hex throughout; find_first_not_of returns npos when no other
  // character occurs.
  EXPECT_EQ(encoded.find_first_not_of("0123456789ABCDEF"), std::string::npos);
  // Decoding removes both layers of encryption and must return the very same text, not merely an
  // equivalent record.
  EXPECT_EQ(Utils::DecodeGameData(encoded), json);
  // Only the table key's layer removed: the inner layer is still there.
  EXPECT_NE(EncryptionTools::Inst()->DESDnScript(encoded, Global::Inst()->KEY), json);
}

TEST_F(UtilsTest, TheServerSaveCarriesTheEncodedRecord) {
  // The answer has to be scripted before the save, which sends its request at once.
  net.OnPrefix(HttpMethod::Post, kBase).Reply(200, R"({"code":"0","msg":"","data":{}})");
  PlayerPastTheGuide();
  // With this switch off, SaveGameData sends nothing.
  Global::Inst()->SetRequestWeb(true);
  Utils::SaveGameData();
  auto saves = Sent("Data/Save");
  ASSERT_EQ(saves.size(), 1u);
  auto body = nlohmann::json::parse(BodyJson(saves[0]));
  // The record has not changed since the save, so dumping it again gives the text that was sent.
  EXPECT_EQ(Utils::DecodeGameData(body.at("data").get<std::string>()), DumpRecord(client()));
  // dump() would put quotes around a string, so the bare 42 shows that the id travels as a JSON
  // number, although it was set as text.
  EXPECT_EQ(body.at("verifyinfo").at("UserID").dump(), "42");
  EXPECT_TRUE(body.at("verifyinfo").contains("GameTime"));
  // The request is recorded as soon as it is sent, but its reply is handled in later frames, and
  // only then is the log line written.
  Frames(3);
  EXPECT_TRUE(log.Contains("存储数据返回："));
}

// The first save has the guide finished but the server switched off, the second the reverse. Since
// neither may send anything, the whole request list has to be empty.
TEST_F(UtilsTest, NoServerSaveWithoutTheServerOrBeforeTheGuideIsOver) {
  net.OnPrefix(HttpMethod::Post, kBase).Reply(200, R"({"code":"0","data":{}})");
  PlayerPastTheGuide();
  Global::Inst()->SetRequestWeb(false);
  Utils::SaveGameData();
  Global::Inst()->SetRequestWeb(true);
  client().gMainTaskProgress = 0;
  Utils::SaveGameData();
  EXPECT_TRUE(net.requests().empty());
}

// DATA_KEY starts at 0 and turns to 1 once the fetch has been dealt with, whatever its outcome;
// loading waits for that. The clock is fixed so that the tests decide whether a stored record is
// from today.
class FetchTest : public UtilsTest {
 protected:
  void SetUp() override {
    UtilsTest::SetUp();
    Global::Inst()->SetRequestWeb(true);
    DataManager::Inst()->SaveIntValue(KEYS::DATA_KEY, 0);
    wall.Set(1700000000);  // 2023-11-15 06:13 at UTC+8
  }
  // Scripts the answers, starts the fetch and runs enough frames for the reply to be handled.
  // Saves are answered too, so one sent afterwards does not go unanswered.
  void Reply(const std::string& replyText) {
    net.On(HttpMethod::Post, kBase + "data/GetGameData").Reply(200, replyText);
    net.OnPrefix(HttpMethod::Post, kBase + "Data/Save").Reply(200, R"({"code":"0","data":{}})");
    Utils::GetGameData();
    Frames(3);
  }
  static std::string DataReply(const std::string& data) {
    return nlohmann::json{{"code", "0"}, {"msg", ""}, {"data", data}}.dump();
  }
  int DataKey() { return DataManager::Inst()->GetIntValue(KEYS::DATA_KEY); }
};

TEST_F(FetchTest, TheServersRecordReplacesTheClientsAndIsSavedLocally) {
  CUserData stored;
  // Without this progress the fetched record would be applied but not written locally, and the
  // file check at the end would fail.
  stored.gMainTaskProgress = 1;
  // Land 2 is not one the client starts with here, so finding it proves that the record came from
  // the server.
  stored.gLands[2] = Land(2, 5, 10);
  stored.LoginTime = std::to_string(1700000000 - 3600);  // earlier today: nothing is cleared
  stored.gDailyTaskProgressArr = {{10001, 4}};
  stored.gDailyTaskReceiveArr = {{10001, 1}};
  Reply(DataReply(Utils::EncodeGameData(DumpRecord(stored))));
  auto fetch = Sent("data/GetGameData");
  ASSERT_EQ(fetch.size(), 1u);
  EXPECT_EQ(nlohmann::json::parse(BodyJson(fetch[0])).at("verifyinfo").at("TokenID"),
            "tok0123456789");
  EXPECT_EQ(client().gLands.count(2), 1u);
  EXPECT_EQ(client().gDailyTaskProgressArr.at(10001), 4);
  EXPECT_EQ(DataKey(), 1);
  // Read from the file and not from memory, to show that the fetched record was also saved.
  auto local = DataManager::Inst()->Data().ReadData<CUserData>(Paths::DataPath());
  ASSERT_TRUE(local);
  EXPECT_EQ(local->gLands.count(2), 1u);
}

// Empty data means the server holds no record yet. It is no error: the client's own record stays
// and loading goes on.
TEST_F(FetchTest, AnEmptyReplyKeepsTheStartingFarmAndStillLetsLoadingGoOn) {
  client().gLands[0] = Land(0, 1, 10);
  Reply(DataReply(""));
  EXPECT_EQ(client().gLands.size(), 1u);
  EXPECT_EQ(DataKey(), 1);
}

// A record the client cannot read may still hold the player's progress. The failed fetch therefore
// leaves the client's record alone and blocks later server saves, which would replace the stored
// one.
TEST_F(FetchTest, AnUndecodableRecordIsNeverOverwrittenByTheClient) {
  // This player meets the usual conditions for a save, so the missing request at the end can only
  // come from the failed fetch.
  PlayerPastTheGuide();
  // A copy, because client() returns a reference to the live record.
  const CUserData before = client();
  Reply(DataReply("NOT-HEX-AT-ALL"));
  EXPECT_EQ(client(), before);
  EXPECT_EQ(DataKey(), 1);  // the loading flow is not left waiting
  EXPECT_TRUE(log.Contains("服务器存档无法读取"));
  // Cleared so that the last check counts only requests made from here on.
  net.ClearRequests();
  Utils::SaveGameData();
  Frames(2);
  EXPECT_TRUE(Sent("Data/Save").empty());
}

TEST_F(FetchTest, NoFetchWithoutTheServer) {
  Global::Inst()->SetRequestWeb(false);
  Utils::GetGameData();
  Frames(2);
  EXPECT_TRUE(net.requests().empty());
}

// Starts each test from a used-up day, so that every part of the daily reset has something to
// change.
class DayChangeTest : public UtilsTest {
 protected:
  void SetUp() override {
    UtilsTest::SetUp();
    // The full allowance per animal, against which the partly spent AnimalLeft of the player is
    // later compared.
    GameManager::Inst()->animalData.AnimalLeft = {{10001, 5}, {10002, 3}};
    // A day of play: tasks progressed and claimed, chests opened, allowance spent.
    client().gDailyTaskProgressArr = {{10001, 4}, {20000, 2}};
    client().gDailyTaskReceiveArr = {{10001, 1}, {20000, 0}};
    // Only two of the five chest entries exist, so a reset must also add those for 0.6, 0.8 and
    // 1.0.
    client().gDailyTaskProgressClickArr = {{0.2f, 1}, {0.4f, 1}};
    client().TaskProgress = 0.4f;
    client().AnimalLeft = {{10001, 0}, {10002, 1}};
  }
  // LoginTime holds the time of the last reset, as Unix seconds in text.
  void LastResetAt(int64_t unixSeconds) { client().LoginTime = std::to_string(unixSeconds); }
};

TEST_F(DayChangeTest, ANewLocalDayClearsTheDailyStateOnce) {
  // 23:59 yesterday and 00:01 today, at UTC+8.
  const int64_t midnight = 1700064000;  // 2023-11-16 00:00 at UTC+8
  // Only two minutes separate the reset from the new start, so the calendar date must decide, not
  // 24 hours passed. In UTC both moments fall on 15 November, 15:59 and 16:01, and a comparison
  // there would clear nothing.
  LastResetAt(midnight - 60);
  wall.Set(static_cast<double>(midnight + 60));
  Utils::ClearThatDayData();
  // With no task table supplied, the known task ids stay and only their values return to 0.
  EXPECT_EQ(client().gDailyTaskProgressArr, (std::map<int32_t, int32_t>{{10001, 0}, {20000, 0}}));
  EXPECT_EQ(client().gDailyTaskReceiveArr, (std::map<int32_t, int32_t>{{10001, 0}, {20000, 0}}));
  EXPECT_EQ(client().gDailyTaskProgressClickArr,
            (std::map<float, int32_t>{{0.2f, 0}, {0.4f, 0}, {0.6f, 0}, {0.8f, 0}, {1.0f, 0}}));
  EXPECT_FLOAT_EQ(client().TaskProgress, 0);
  EXPECT_EQ(client().AnimalLeft, GameManager::Inst()->animalData.AnimalLeft);
  // The reset stores its own time, which is what keeps a later start on the same day from clearing
  // again.
  EXPECT_EQ(client().LoginTime, std::to_string(midnight + 60));
  EXPECT_TRUE(log.Contains("清理当天数据"));

  // Played on after the reset; a second start later the same day clears nothing.
  client().gDailyTaskProgressArr[10001] = 2;
  client().gDailyTaskProgressClickArr[0.2f] = 1;
  client().AnimalLeft[10001] = 4;
  // 00:01 becomes 12:01, still the same local day.
  wall.Advance(12 * 3600);
  Utils::ClearThatDayData();
  EXPECT_EQ(client().gDailyTaskProgressArr.at(10001), 2);
  EXPECT_EQ(client().gDailyTaskProgressClickArr.at(0.2f), 1);
  EXPECT_EQ(client().AnimalLeft.at(10001), 4);
  // A start that clears nothing leaves the reset time alone as well.
  EXPECT_EQ(client().LoginTime, std::to_string(midnight + 60));
}

TEST_F(DayChangeTest, TheTaskFeatureIsToldAndItsTableDecidesTheTasks) {
  int serverData = 0, resets = 0;
  auto& hooks = SessionHooks::Get();
  // Supplies the task table. Its ids become the keys of both task maps, so 10003 gains an entry
  // although the player's record has never seen it.
  hooks.nullTaskList = [] {
    TaskList list;
    list.taskModels.resize(3);
    list.taskModels[0].taskID = 10001;
    list.taskModels[1].taskID = 10003;  // new in the table
    list.taskModels[2].taskID = 20000;
    return list;
  };
  hooks.setServerData = [&] { ++serverData; };
  hooks.resetTaskData = [&](bool) { ++resets; };
  // An empty time counts as a different day, so the reset runs whatever the clock says.
  client().LoginTime.clear();  // never reset yet
  Utils::ClearThatDayData();
  EXPECT_EQ(client().gDailyTaskProgressArr,
            (std::map<int32_t, int32_t>{{10001, 0}, {10003, 0}, {20000, 0}}));
  EXPECT_EQ(client().gDailyTaskReceiveArr.count(10003), 1u);
  EXPECT_EQ(serverData, 1);
  // At least once, since a repeated reset of the task feature is acceptable; the server data, by
  // contrast, must be set exactly once.
  EXPECT_GE(resets, 1);
}

TEST_F(DayChangeTest, TaskMapsOfTheSameDayOnlyGainMissingEntries) {
  TaskList list;
  list.taskModels.resize(2);
  list.taskModels[0].taskID = 10001;
  list.taskModels[1].taskID = 10004;
  client().gDailyTaskReceiveArr.clear();  // one map empty: the maps are completed
  // false says that the day has not changed: existing values stay, and only ids missing from the
  // maps are added with 0.
  Utils::InitCUserDataTaskList(list, false);
  EXPECT_EQ(client().gDailyTaskProgressArr.at(10001), 4);  // kept
  EXPECT_EQ(client().gDailyTaskProgressArr.at(10004), 0);
  EXPECT_EQ(client().gDailyTaskReceiveArr.at(10004), 0);
  EXPECT_EQ(client().gDailyTaskProgressClickArr.at(0.2f), 1);  // opened chests stay opened
  // The two existing chest entries are completed to the five steps from 0.2 to 1.0.
  EXPECT_EQ(client().gDailyTaskProgressClickArr.size(), 5u);
  EXPECT_FLOAT_EQ(client().TaskProgress, 0.4f);
}

// Rows are compared as numbers, so 5 comes before 30, where text order would put it after. Only
// the sort key is checked: the order of the two rows with 30 is left open.
TEST(UtilsSortTest, CompareToSortsRowsByTheKeyAscending) {
  std::vector<std::map<std::string, float>> rows = {{{"money", 30}, {"id", 1}},
                                                    {{"money", 5}, {"id", 2}},
                                                    {{"money", 30}, {"id", 3}},
                                                    {{"money", 0.3f}, {"id", 4}}};
  // Sorts the rows in place.
  Utils::CompareTo(rows, "money");
  std::vector<float> money;
  for (auto& r : rows) money.push_back(r["money"]);
  EXPECT_EQ(money, (std::vector<float>{0.3f, 5, 30, 30}));
}

TEST_F(UtilsTest, TheVersionPackageLivesInTheDataFolder) {
  // Replaces the version set by the fixture, to show that the file name follows the current value.
  Global::Inst()->version_Game = "2.1.0";
  EXPECT_EQ(Utils::GetVersionPath(), dataDir + "/tqwra2.1.0.apk");
  EXPECT_TRUE(log.Contains("路径  "));
}

}  // namespace
}  // namespace session_test
