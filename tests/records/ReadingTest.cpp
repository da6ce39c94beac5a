// Reading server replies and request bodies: defaults for what is missing, RecordError for
// what has the wrong type, and replies read whole or from their "data" member.

#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>

#include "data/records/AccountReplies.h"
#include "data/records/CashReplies.h"
#include "data/records/GameConfigSheet.h"
#include "data/records/LoginRecords.h"
#include "data/records/Requests.h"
#include "data/records/RewardReplies.h"
#include "data/records/TaskList.h"
#include "data/records/UserData.h"

namespace game {
namespace {

TEST(RecordReading, MissingAndNullMembersKeepDefaults) {
  auto user = ParseRecord<UserData>(R"({"sUserData":{"Red":5,"TokenID":null,"extra":[1]}})");
  EXPECT_EQ(user.level, 1);
  EXPECT_EQ(user.sUserData.Red, 5);
  EXPECT_EQ(user.sUserData.TokenID, "");
  EXPECT_FALSE(user.sUserData.popUpContent.has_value());
  EXPECT_EQ(user.cUserData, CUserData{});

  EXPECT_EQ(ParseRecord<NewPlayerLogin>("{}").OS, 1);
  auto check = ParseRecord<RewardVideoCheckBack>(R"({"Red":3,"popUpContent":null})");
  EXPECT_FALSE(check.QueryData.has_value());
  EXPECT_FALSE(check.popUpContent.has_value());
  EXPECT_TRUE(check.PieceData.empty());

  // A null value inside a text map is left out like an absent member.
  auto online = ParseRecord<RefreshOnLine>(R"({"popUpContent":{"title":"提示","info":null}})");
  ASSERT_TRUE(online.popUpContent.has_value());
  EXPECT_EQ(*online.popUpContent, (TextMap<std::string>{{"title", "提示"}}));

  // Treasure-bowl answers keep absent prizes, so an incomplete answer can be recognised.
  auto bowl = ParseRecord<GetJBPDataCheckBack>(R"({"PieceData":[{"id":"1"},null]})");
  ASSERT_EQ(bowl.PieceData.size(), 2u);
  EXPECT_EQ(bowl.PieceData[0]->id, "1");
  EXPECT_EQ(bowl.PieceData[0]->category, "");
  EXPECT_FALSE(bowl.PieceData[1].has_value());
}

TEST(RecordReading, MapsKeepTheReplyOrder) {
  auto config = ParseRecord<GameConfigSheet>(R"({"cGrowTime":{"10003":30,"10001":10,"10002":20}})");
  std::vector<std::string> keys;
  for (const auto& [id, seconds] : config.cGrowTime) keys.push_back(id);
  EXPECT_EQ(keys, (std::vector<std::string>{"10003", "10001", "10002"}));

  auto user = ParseRecord<CUserData>(R"({"gDailyTaskProgressClickArr":{"0.2":1,"1":0},
                                          "gLands":{"-2":{"Id":-2},"7":{}}})");
  EXPECT_EQ(user.gDailyTaskProgressClickArr.at(0.2f), 1);
  EXPECT_EQ(user.gDailyTaskProgressClickArr.at(1.0f), 0);
  EXPECT_EQ(user.gLands.at(-2).Id, -2);
  EXPECT_TRUE(user.gLands.count(7));
}

struct WrongType {
  const char* text;
  std::function<void(std::string_view)> parse;
  const char* record;
  const char* member;
  const char* problem;  // a part of the message
};

template <class T>
std::function<void(std::string_view)> Parse() {
  return [](std::string_view text) { ParseRecord<T>(text); };
}

TEST(RecordReading, WrongTypesNameTheRecordAndMember) {
  const WrongType cases[] = {
      {R"({"Red":"5"})", Parse<UserInfoSheet>(), "UserInfoSheet", "Red", "integer, got a string"},
      {R"({"ServerTime":1700000000})", Parse<UserInfoSheet>(), "UserInfoSheet", "ServerTime",
       "string, got an integer"},
      {R"({"Red":3000000000})", Parse<UserInfoSheet>(), "UserInfoSheet", "Red", "out of range"},
      {R"({"popUpContent":{"isExit":1}})", Parse<UserInfoSheet>(), "UserInfoSheet",
       R"(popUpContent["isExit"])", "string"},
      {R"({"gLands":{"3":{"animals":[{},{"growTime":"x"}]}}})", Parse<CUserData>(), "CUserData",
       R"(gLands["3"].animals[1].growTime)", "integer"},
      {R"({"gLands":{"three":{}}})", Parse<CUserData>(), "CUserData", R"(gLands["three"])",
       "decimal"},
      {R"({"cUserData":{"TaskProgress":true}})", Parse<UserData>(), "UserData",
       "cUserData.TaskProgress", "number, got a boolean"},
      {R"({"cGrowTime":{"10001":1.5}})", Parse<GameConfigSheet>(), "GameConfigSheet",
       R"(cGrowTime["10001"])", "fraction"},
      {R"({"taskModels":{}})", Parse<TaskList>(), "TaskList", "taskModels", "array"},
      {R"({"data":{"success":"true"}})", Parse<WithDrawal>(), "WithDrawal", "data.success",
       "boolean"},
      {R"({"PieceData":[{"pieces":3}]})", Parse<GetJBPDataCheckBack>(), "GetJBPDataCheckBack",
       "PieceData[0].pieces", "string"},
      {R"({"code":true})", Parse<S2CData>(), "S2CData", "code", "string or an integer"},
      {R"({"verifyinfo":{"UserID":"12"}})", Parse<VerifiedRequest>(), "VerifiedRequest",
       "verifyinfo.UserID", "integer, got a string"},
      {R"({"time":"1700000000"})", Parse<GameConfigRequest>(), "GameConfigRequest", "time",
       "integer"},
      {"[1]", Parse<TaskList>(), "TaskList", "", "JSON object"},
      {"{\"Red\":", Parse<UserInfoSheet>(), "UserInfoSheet", "", "not valid JSON"},
      {"", Parse<UserInfoSheet>(), "UserInfoSheet", "", "empty"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    try {
      c.parse(c.text);
      ADD_FAILURE() << "no RecordError";
    } catch (const RecordError& e) {
      EXPECT_EQ(e.record(), c.record);
      EXPECT_EQ(e.member(), c.member);
      EXPECT_NE(std::string(e.what()).find(c.problem), std::string::npos) << e.what();
      if (*c.member) {
        EXPECT_NE(std::string(e.what()).find(c.member), std::string::npos);
      }
    }
  }
}

TEST(RecordReading, AFailedReadLeavesTheRecordUnchanged) {
  UserInfoSheet sheet;
  sheet.Red = 42;
  auto json = nlohmann::json::parse(R"({"Diamond":7,"Exp":"x"})");
  EXPECT_THROW(FromJson(json, sheet), RecordError);
  EXPECT_EQ(sheet.Red, 42);
  EXPECT_EQ(sheet.Diamond, 0);
}

TEST(RecordReading, IntegralNumbersAndNumericCodes) {
  // A whole number written with a fraction part is still an integer; code 0 as a number
  // reads as "0".
  auto sheet = ParseRecord<UserInfoSheet>(R"({"code":0,"Red":3000.0,"TJHC":150})");
  EXPECT_EQ(sheet.code, "0");
  EXPECT_EQ(sheet.Red, 3000);
  EXPECT_EQ(sheet.TJHC, 150.0f);
}

TEST(RecordReading, WholeRepliesAndDataReplies) {
  // Read whole: the record's own "data" is the reply's "data" member.
  auto saved = ParseRecord<GUserData>(R"({"code":"0","msg":"ok","data":"9F0A"})");
  EXPECT_EQ(saved.code, "0");
  EXPECT_EQ(saved.msg, "ok");
  EXPECT_EQ(saved.data, "9F0A");
  auto red = ParseRecord<NormalGetRed>(R"({"code":"0","msg":"","data":{"RedMoney":300,"Exp":2}})");
  EXPECT_EQ(red.data, (TextMap<int32_t>{{"RedMoney", 300}, {"Exp", 2}}));

  // Read from "data": the record's members are those of the "data" object, its msg included.
  const char* configReply =
      R"({"code":"0","msg":"envelope","data":{"msg":"请更新到新版本","success":1,"cVideoCD":30}})";
  auto config = ParseReplyData<GameConfigSheet>(configReply);
  ASSERT_TRUE(config.has_value());
  EXPECT_EQ(config->msg, "请更新到新版本");
  EXPECT_EQ(config->success, 1);
  EXPECT_EQ(config->cVideoCD, 30);
  EXPECT_EQ(ParseRecord<S2CData>(configReply).msg, "envelope");

  auto check = ParseReplyData<RewardVideoCheckBack>(
      R"({"code":"0","msg":"","data":{"Red":500,"RewardRedCount":9,"QueryData":{"QueryMoney2":7,"QueryMoney1":3}}})");
  ASSERT_TRUE(check.has_value());
  EXPECT_EQ(check->Red, 500);
  EXPECT_EQ(check->RewardRedCount, 9);
  EXPECT_EQ(check->QueryData->begin()->first, "QueryMoney2");

  EXPECT_FALSE(ParseReplyData<RewardVideoCheckBack>(R"({"code":"0","msg":""})").has_value());
  EXPECT_FALSE(ParseReplyData<InviteUrl>(R"({"code":"0","msg":"","data":null})").has_value());
  EXPECT_THROW(ParseReplyData<InviteUrl>(R"({"code":"0","data":"text"})"), RecordError);
  EXPECT_THROW(ParseReplyData<InviteUrl>("[]"), RecordError);
}

TEST(RecordReading, TiersSortByTheirSortValue) {
  TXConfigSheet sheet = ParseRecord<TXConfigSheet>(R"({"commonconfig":[
      {"sort":3,"id":3,"amount":100},{"sort":1,"id":1,"amount":30},{"sort":2,"id":2,"amount":50},
      {"id":9,"amount":1}]})");
  sheet.CompareTo();
  std::vector<float> ids;
  for (const auto& tier : sheet.commonconfig) ids.push_back(tier.At("id"));
  EXPECT_EQ(ids, (std::vector<float>{9, 1, 2, 3}));  // a tier without "sort" counts as 0
}

TEST(RecordReading, TiersWithTheSameSortKeepTheServersOrder) {
  // The server pays the tiers in this order; the client must name the same next tier.
  TXConfigSheet sheet = ParseRecord<TXConfigSheet>(R"({"commonconfig":[
      {"sort":2,"id":21},{"sort":1,"id":11},{"sort":2,"id":22},{"sort":1,"id":12},
      {"sort":2,"id":23},{"sort":1,"id":13}]})");
  sheet.CompareTo();
  std::vector<float> ids;
  for (const auto& tier : sheet.commonconfig) ids.push_back(tier.At("id"));
  EXPECT_EQ(ids, (std::vector<float>{11, 12, 13, 21, 22, 23}));
}

// Whatever a server sends, a read fails with RecordError and nothing else.
TEST(RecordReading, HostileTextsFailAsRecordErrors) {
  const std::string deep = std::string(200000, '[') + std::string(200000, ']');
  const std::string deepData = R"({"code":"0","data":{"Url":"a","x":)" + std::string(100000, '{') +
                               std::string(100000, '}') + "}}";
  const std::string texts[] = {
      R"({"Red":1e400})",                           // beyond a double
      R"({"TJHC":-1e400})",                         //
      R"({"popUpContent":{"title":1e999}})",        // inside a map
      "1e400",                                      //
      R"({"Red":123456789012345678901234567890})",  // an integer beyond 64 bits
      deep,                                         // nesting that would overflow the stack
      "{\"Red\":\"\xff\xfe\"}",                     // not UTF-8
      "{\"Red\":1",                                 // cut short
  };
  for (const std::string& text : texts) {
    SCOPED_TRACE(text.substr(0, 60));
    try {
      (void)ParseRecord<UserInfoSheet>(text);
      ADD_FAILURE() << "read without an error";
    } catch (const RecordError&) {
    } catch (const std::exception& e) {
      ADD_FAILURE() << "not a RecordError: " << e.what();
    }
  }
  EXPECT_THROW(ParseReplyData<InviteUrl>(deepData), RecordError);
  // One object of very many members: parsing it keeps member order at a quadratic cost.
  std::string wide = R"({"popUpContent":{)";
  for (int i = 0; i < 100000; ++i) wide += (i ? ",\"k" : "\"k") + std::to_string(i) + "\":\"v\"";
  wide += "}}";
  EXPECT_THROW(ParseRecord<UserInfoSheet>(wide), RecordError);
  // Nesting within the limit still reads (map values of no record nest this deep).
  const std::string nested =
      R"({"popUpContent":{"title":"t"},"x":)" + std::string(60, '[') + std::string(60, ']') + "}";
  const UserInfoSheet read = ParseRecord<UserInfoSheet>(nested);
  ASSERT_TRUE(read.popUpContent.has_value());
  EXPECT_EQ(*read.popUpContent->Find("title"), "t");
}

}  // namespace
}  // namespace game
