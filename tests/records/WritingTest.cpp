// What the records look like on the wire: member order, the identity object, request bodies,
// number formats and replies as the server writes them.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "data/records/CUserData.h"
#include "data/records/LoginRecords.h"
#include "data/records/Requests.h"
#include "data/records/RewardReplies.h"
#include "data/records/VerifyInfo.h"

namespace game {
namespace {

// Pins the text that DumpRecord and DumpDataReply produce, and reads some of it back with
// ParseRecord or ParseReplyData. Where just the order of members matters, KeysOf parses the dump
// as ordered_json, because plain nlohmann::json sorts members by name and would hide the order; it
// lists the outermost names alone. Elsewhere whole texts are compared, so a member that is
// renamed, added or moved fails the test, as does a changed number format.
std::vector<std::string> KeysOf(const std::string& text) {
  std::vector<std::string> keys;
  auto json = nlohmann::ordered_json::parse(text);
  for (const auto& [key, value] : json.items()) keys.push_back(key);
  return keys;
}

TEST(RecordWriting, LoginRecordsKeepTheirMemberOrder) {
  const std::vector<std::string> newPlayer = {
      "openid",    "unionid",   "nickname", "access_token", "refresh_token", "headurl",
      "OS",        "promoter",  "channel",  "deviceno",     "imei1",         "imei2",
      "imei1_ori", "imei2_ori", "mac",      "mac_ori",      "meid",          "Fatherid",
      "oaid",      "op_ver",    "game_ver", "device",       "device_model",  "session"};
  NewPlayerLogin login;
  EXPECT_EQ(KeysOf(DumpRecord(login)), newPlayer);  // no "deviceToken" unless asked for

  login.deviceToken = "tok#en";
  auto withToken = newPlayer;
  // "Fatherid" has index 17, so inserting at 18 puts the token before "oaid", which moves to 19.
  withToken.insert(withToken.begin() + 18, "deviceToken");  // right after "Fatherid"
  EXPECT_EQ(KeysOf(DumpRecord(login)), withToken);
  // Both defaults must appear as bare numbers, without quotes or spaces.
  EXPECT_NE(DumpRecord(login).find(R"("OS":1,"promoter":0,)"), std::string::npos);

  // The returning form carries "UserID" as JSON text.
  ReturningPlayerLogin back{"1024", "T", "", "", "m", "o", "Android 13", "1.0.3", "abc"};
  EXPECT_EQ(DumpRecord(back),
            R"({"UserID":"1024","TokenID":"T","imei1_ori":"","imei2_ori":"","mac":"m","oaid":"o",)"
            R"("op_ver":"Android 13","game_ver":"1.0.3","session":"abc"})");
}

TEST(RecordWriting, VerifyInfoTexts) {
  struct Case {
    VerifyInfo info;
    const char* text;
  };
  // The last id, 18446744073709551615, is the largest unsigned 64-bit value; going through a
  // signed integer or a double would not keep its digits.
  const Case cases[] = {
      {{"1024", "T", "1.0.3", std::nullopt}, R"({"UserID":1024,"TokenID":"T","game_ver":"1.0.3"})"},
      {{"1024", "T", "1.0.3", "1700000000"},
       R"({"UserID":1024,"TokenID":"T","game_ver":"1.0.3","GameTime":"1700000000"})"},
      // Outside text is escaped, so a token cannot add or replace members.
      {{"7", R"(x","UserID":1,"a":")", "1", std::nullopt},
       R"({"UserID":7,"TokenID":"x\",\"UserID\":1,\"a\":\"","game_ver":"1"})"},
      // An id that is not a decimal integer stays valid JSON, as a string the server refuses.
      {{"", "T", "1", std::nullopt}, R"({"UserID":"","TokenID":"T","game_ver":"1"})"},
      {{"12a", "T", "1", std::nullopt}, R"({"UserID":"12a","TokenID":"T","game_ver":"1"})"},
      {{"18446744073709551615", "T", "1", std::nullopt},
       R"({"UserID":18446744073709551615,"TokenID":"T","game_ver":"1"})"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DumpRecord(c.info), c.text);
    // Reading wants an integer for UserID, so the two ids written as quoted strings are refused on
    // the way back, while the numeric ones must give the original record.
    if (c.info.UserID.empty() || c.info.UserID == "12a")
      EXPECT_THROW(ParseRecord<VerifyInfo>(c.text), RecordError);
    else
      EXPECT_EQ(ParseRecord<VerifyInfo>(c.text), c.info);
  }
}

TEST(RecordWriting, RequestBodies) {
  VerifyInfo v{"1024", "T", "1.0.3", std::nullopt};
  const std::string vText = R"({"UserID":1024,"TokenID":"T","game_ver":"1.0.3"})";
  // The identity is nested as an object, not as a quoted string of JSON, and its unset GameTime
  // stays out here too.
  EXPECT_EQ(DumpRecord(NormalGetRedRequest{v, "SignIn"}),
            R"({"verifyinfo":)" + vText + R"(,"Type":"SignIn"})");
  // Here time is a bare number, whereas GameTime in the identity is text. The unset last member is
  // dropped without leaving a null.
  EXPECT_EQ(DumpRecord(GameConfigRequest{1700000000, "1.0.3", "1001", std::nullopt}),
            R"({"time":1700000000,"game_ver":"1.0.3","channel":"1001"})");
  EXPECT_EQ(DumpRecord(RecordRequest{v, "OnBannerAdShow", std::nullopt}),
            R"({"verifyinfo":)" + vText + R"(,"Type":"OnBannerAdShow"})");

  // The server reads the register body with the login record as its verifyinfo.
  auto reg = ParseRecord<RegisterRequest>(
      R"({"verifyinfo":{"openid":"o","nickname":"牧场主","OS":1,"channel":"1001"}})");
  EXPECT_EQ(reg.verifyinfo.nickname, "牧场主");
  EXPECT_EQ(reg.verifyinfo.channel, "1001");
  // The body names four login members; an absent optional one stays unset instead of turning into
  // an empty token.
  EXPECT_FALSE(reg.verifyinfo.deviceToken.has_value());
}

TEST(RecordWriting, ClientRecordFormat) {
  CUserData user;
  Land land(1, 0, 10);
  land.animals.push_back({{}, 10001, 1700000000});
  user.gLands[1] = land;
  user.gLands[10] = Land(10, 5, 10);
  // The keys run from (-1 + 2) / 5 = 0.2 to (3 + 2) / 5 = 1 in steps of 0.2. They must be written
  // in short form, "0.2" and "1", not with the digits a float gains when widened to double.
  for (int k = -1; k <= 3; ++k) user.gDailyTaskProgressClickArr[(k + 2) / 5.0f] = 0;
  user.TaskProgress = 0.46f;
  user.gDailyTaskProgressArr[20000] = 3;
  // Members left at their defaults are written too: empty maps as {}, an empty list as [], unset
  // texts as "".
  EXPECT_EQ(DumpRecord(user),
            R"({"gLands":{"1":{"Id":1,"animals":[{"animalID":10001,"growTime":1700000000}],)"
            R"("unlockLevel":0,"ani_max":10},"10":{"Id":10,"animals":[],"unlockLevel":5,)"
            R"("ani_max":10}},"gDaySmallRed":0,"gDaySmallExp":0,"gDaySmallDiamond":0,)"
            R"("gSignInDay":0,"gSignInTime":"","todayLogined":0,"gDailyTaskReceiveArr":{},)"
            R"("gDailyTaskProgressArr":{"20000":3},"gDailyTaskProgressClickArr":{"0.2":0,)"
            R"("0.4":0,"0.6":0,"0.8":0,"1":0},"TaskProgress":0.46,"gMainTaskProgress":0,)"
            R"("gDayVideoCount":0,"AnimalLeft":{},"LoginTime":"","Level_5":0,"Level_10":0})");
}

TEST(RecordWriting, RepliesAsTheServerWritesThem) {
  RewardVideoFirst first;
  first.skey = "k1";
  // The outer code and msg belong to the envelope and default to "0" and "". The record's own
  // pair, still empty, goes inside "data".
  EXPECT_EQ(DumpDataReply(first),
            R"({"code":"0","msg":"","data":{"code":"","msg":"","skey":"k1"}})");
  // The envelope's msg must not leak into the record: reading takes "data" alone, so msg comes
  // back empty and equals first.
  EXPECT_EQ(ParseReplyData<RewardVideoFirst>(DumpDataReply(first, "0", "好")), first);

  NormalGetRed red{{"0", ""}, {{"RedMoney", 300}}};
  // This record has a "data" member of its own, so DumpRecord already gives the complete reply and
  // no envelope is added.
  EXPECT_EQ(DumpRecord(red), R"({"code":"0","msg":"","data":{"RedMoney":300}})");

  // Text that is not UTF-8 is written with a replacement character instead of failing.
  RewardVideoFirst odd;
  // The byte 0xFF never occurs in valid UTF-8.
  odd.skey = "a\xff";
  // EF BF BD is U+FFFD in UTF-8, so two bytes come back as four and such text does not round-trip.
  EXPECT_EQ(ParseRecord<RewardVideoFirst>(DumpRecord(odd)).skey, "a\xEF\xBF\xBD");
}

}  // namespace
}  // namespace game
