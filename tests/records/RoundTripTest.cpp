// Every kind of record written and read back unchanged, Chinese text included. This file
// includes only the record headers, so it also proves they are usable without the JSON
// library's full header.

#include <gtest/gtest.h>

#include "data/records/AccountReplies.h"
#include "data/records/CashReplies.h"
#include "data/records/GameConfigSheet.h"
#include "data/records/GuideMsgList.h"
#include "data/records/LevelModel.h"
#include "data/records/LoginRecords.h"
#include "data/records/Requests.h"
#include "data/records/RewardReplies.h"
#include "data/records/TaskList.h"
#include "data/records/UserData.h"

namespace game {
namespace {

// Written, read back equal, and written again to the same text.
template <class T>
void ExpectRoundTrip(const T& record) {
  std::string text = DumpRecord(record);
  T back = ParseRecord<T>(text);
  // The type tag passes T without needing a record, so a failure names the record type beside its
  // text.
  EXPECT_EQ(back, record) << RecordName(std::type_identity<T>{}) << ": " << text;
  // Comparing the texts as well catches a difference in member order or number format even if the
  // records compare equal.
  EXPECT_EQ(DumpRecord(back), text);
}

// Only the id and the category vary; the other values are filled in by position, so they must
// follow the field order of PieceRecord.
PieceRecord Piece(std::string id, std::string category) {
  return {id,
          "172800",
          "259200",
          "3",
          "10",
          category,
          "http://img.example/p.png",
          "3天大奖",
          "30",
          "集齐碎片，获得大奖"};
}

TEST(RecordRoundTrip, PlayerRecords) {
  UserData user;
  user.level = 7;
  user.sUserData.code = "0";
  user.sUserData.UserID = "1024";
  user.sUserData.Red = 2999;
  user.sUserData.TJHC = 19999.5f;
  user.sUserData.ServerTime = "1700000000";
  user.sUserData.popUpContent = TextMap<std::string>{{"title", "账号异常"}, {"isExit", "1"}};
  user.sUserData.customfield2 = "渠道😀";
  Land land(3, 5, 10);
  land.animals.push_back({{}, 10001, 1700000000});
  land.animals.push_back({{}, 10006, -5});
  // Map keys become JSON member names, so -1 has to survive as the text "-1" and come back as a
  // number.
  user.cUserData.gLands = {{3, land}, {-1, Land(-1, 0, 0)}};
  user.cUserData.AnimalLeft = {{10001, 5}, {10006, 0}};
  // Float keys also pass through text: 0.2f is written as "0.2" and must parse to the very same
  // float to be found again.
  user.cUserData.gDailyTaskProgressClickArr = {{0.2f, 1}, {0.6f, 0}, {1.0f, 0}};
  user.cUserData.TaskProgress = 0.46f;
  user.cUserData.gSignInTime = "1700000001";
  ExpectRoundTrip(user);

  SAnimalData table;
  table.gLands = user.cUserData.gLands;
  table.AnimalLeft = {{10002, 3}};
  ExpectRoundTrip(table);
}

TEST(RecordRoundTrip, ServerReplies) {
  GameConfigSheet config;
  config.msg = "发现新版本，请更新";
  // These ids are deliberately out of numeric order: a map that sorted them on reading would give
  // a different second text.
  config.cGrowTime = {{"10006", 600}, {"10001", 60}, {"10008", 1}};
  config.cWindow_Delay_UP = 1.5f;
  config.apk_url = "https://dl.example/新版.apk";
  ExpectRoundTrip(config);

  RewardVideoCheckBack check;
  check.Red = 500;
  check.TJHC = 150;
  check.QueryData = TextMap<int32_t>{{"b", 2}, {"a", 1}};
  // The empty entry must keep its place in the array: the piece with id "4" has to come back at
  // index 2, not move up to 1.
  check.PieceData = {Piece("1", "3day"), std::nullopt, Piece("4", "30day")};
  check.UpdatePiece = {UpdatePieceRecord{"1", "7day"}, std::nullopt};
  check.popUpContent = TextMap<std::string>{{"content", "恭喜获得"}};
  ExpectRoundTrip(check);

  RefreshOnLine online;
  online.allowLoginStatus = 0;
  online.allowLoginContent = TextMap<std::string>{{"title", "提示"}, {"content", "请重新登录"}};
  ExpectRoundTrip(online);

  TXConfigSheet tx;
  tx.commonconfig = {{{"id", 1}, {"amount", 30}, {"sort", 1}}};
  tx.olreadytx = {1, 2};
  tx.checkingid = "2";
  ExpectRoundTrip(tx);

  // The first braces hold the reply's code and msg, the second the members of its "data" object.
  ExpectRoundTrip(WithDrawal{{"0", ""}, {true, "提现成功，请留意微信到账"}});
  ExpectRoundTrip(GetTXData{{}, {{{"nickname", "小明"}, {"amount", "150"}, {"optime", "1"}}}});
  ExpectRoundTrip(GUserData{{"0", ""}, {}, "0A1B2C"});
  ExpectRoundTrip(NormalGetRed{{"0", "ok"}, {{"RedMoney", 300}, {"Exp", 2}}});
  ExpectRoundTrip(DailyRewardUserInfoSheet{{}, {{"QueryMoney1", 5000}, {"QueryMoney2", 0.5f}}});
}

TEST(RecordRoundTrip, TablesLoginAndRequests) {
  ExpectRoundTrip(LevelModel{{{1, 100, 100}, {2, 250.5f, 350.5f}}});
  ExpectRoundTrip(TaskList{{{20000, "看视频", "观看3次激励视频", 3, 50, 1, 20, "D"}}});
  // Both messages start with the same 0, and both must stay in the list as separate entries.
  ExpectRoundTrip(GuideMsgList{{{0, "点击牛棚，开始养牛_1"}, {0, "重复的提示_2"}}});

  NewPlayerLogin fresh;
  fresh.nickname = "牧场主😀";
  // An optional member that is absent by default; setting it here takes the written form that
  // includes it through the round trip.
  fresh.deviceToken = "a#b";
  ExpectRoundTrip(fresh);
  ExpectRoundTrip(ReturningPlayerLogin{"1024", "tok", "", "", "02:00:00:00:00:00", "oaid",
                                       "Android OS 13", "1.0.3", "abc"});
  ExpectRoundTrip(UserInfo{"o1", "微信用户", 1, "广东", "深圳", "中国", "http://h", "", "u1"});

  // UserID is text in the record but a bare number in JSON, so each request below also checks the
  // way back from 1024 to "1024".
  VerifyInfo v{"1024", "tok", "1.0.3", "1700000000"};
  ExpectRoundTrip(SaveRequest{v, "ABCDEF"});
  ExpectRoundTrip(RecordRequest{v, "OnRewardAdClick", "945123456"});
  // The empty last member is left out of the text and must read back as empty, not as an empty
  // string.
  ExpectRoundTrip(GameConfigRequest{1700000000, "1.0.3", "1001", std::nullopt});
  ExpectRoundTrip(NormalGetResRequest{v, "SkipGrowth", "1", "-20"});
}

}  // namespace
}  // namespace game
