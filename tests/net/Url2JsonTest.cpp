// From a query-style address to the encrypted body: the JSON text, the key, the endpoint
// table and the identity text.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "data/records/Requests.h"
#include "net/NetFixture.h"
#include "net/QueryJson.h"
#include "net/UserCustom.h"
#include "net/UserInfoJsonDic.h"

using namespace game;
using platform::HttpMethod;

namespace net_test {
namespace {

// The first value goes into the text as it stands, so the caller must pass valid JSON there; the
// plain V shows that it is not checked or quoted.
TEST(QueryJsonTest, QueriesBecomeJsonWithTheFirstValueCopiedAndTheOthersQuoted) {
  struct Case {
    const char* query;
    const char* json;
  };
  // Splitting has to follow quotes and braces in the first value. In the last case the escaped
  // quote does not end the nickname, so the } and & after it are still text and the query has one
  // member.
  const Case cases[] = {
      {"verifyinfo=V&Type=SignIn", R"({"verifyinfo":V,"Type":"SignIn"})"},
      {"time=T&game_ver=G&channel=1001", R"({"time":T,"game_ver":"G","channel":"1001"})"},
      // No "&": the single member.
      {R"(verifyinfo={"UserID":"1","TokenID":"t"})",
       R"({"verifyinfo":{"UserID":"1","TokenID":"t"}})"},
      // A value keeps an "=" of its own; a later value is escaped as JSON text.
      {"verifyinfo={}&data=QUJD==&Type=a\"b", R"({"verifyinfo":{},"data":"QUJD==","Type":"a\"b"})"},
      // "&", "=", "?" and braces inside the first value's texts stay in it.
      {R"(verifyinfo={"nickname":"=_= A&B?{"}&Type=SignIn)",
       R"({"verifyinfo":{"nickname":"=_= A&B?{"},"Type":"SignIn"})"},
      {R"(verifyinfo={"nickname":"\"}&x"})", R"({"verifyinfo":{"nickname":"\"}&x"}})"},
  };
  for (const auto& c : cases) EXPECT_EQ(QueryToJson(c.query), c.json) << c.query;
}

// Refused are a member without "=", an empty one after a trailing "&", a repeated name, a first
// value whose brace is never closed, and text after its closing brace.
TEST(QueryJsonTest, MalformedQueriesAreRefused) {
  for (const char* query : {"verifyinfo", "a=1&b", "a=1&", "a=1&a=2", "a=1&b=2&b=3",
                            R"(verifyinfo={"open":1)", R"(verifyinfo={"a":1}tail&b=2)"})
    EXPECT_THROW(QueryToJson(query), QueryError) << query;
  EXPECT_THROW(SplitAtQuery("http://h/Game/Share"), QueryError);
  // Only the first "?" divides address from query; a later one belongs to the query.
  SplitUrl split = SplitAtQuery("http://h/a?x=1?y");
  EXPECT_EQ(split.address, "http://h/a");
  EXPECT_EQ(split.query, "x=1?y");
}

class Url2JsonTest : public NetTest {};

TEST_F(Url2JsonTest, TheBodyIsTheJsonEncryptedUnderAFreshKey) {
  auto* http = HttpManager::Inst();
  // Url2Json returns just the body. The address and the key are left in urlGet2Post and
  // Global::HttpDESKEY, where the next request overwrites them, so they are read straight after
  // the call.
  const std::string body = http->Url2Json(kBase + "Game/Share?verifyinfo=V&Type=SignIn");
  EXPECT_EQ(http->urlGet2Post, kBase + "Game/Share");
  const std::string key = Global::HttpDESKEY;
  ASSERT_EQ(key.size(), 8u);
  // The key alphabet is the digits, A to Z and a to y, 61 characters in all; a key with a
  // lowercase z would fail here.
  EXPECT_EQ(key.find_first_not_of("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxy"),
            std::string::npos);
  EXPECT_EQ(body.find_first_not_of("0123456789ABCDEF"), std::string::npos);  // uppercase hex
  EXPECT_EQ(EncryptionTools::Inst()->DESDnScript(body, key), R"({"verifyinfo":V,"Type":"SignIn"})");
}

TEST_F(Url2JsonTest, TwoRequestsInARowGoOutWithTwoKeysEachMatchingItsBody) {
  SignIn();
  net.OnPrefix(HttpMethod::Post, kBase).Reply(200, R"({"code":"0"})");
  HttpManager::Inst()->Get(SAccount::Inst().share + UserCustom::GetUser_TokenID(), false, nullptr);
  HttpManager::Inst()->Get(SAccount::Inst().getTXData + UserCustom::GetUser_TokenID(), false,
                           nullptr);
  ASSERT_EQ(net.requests().size(), 2u);
  const auto& a = net.requests()[0];
  const auto& b = net.requests()[1];
  // The global key holds only the latest value, so each request has to carry its own key in a
  // header for both bodies to be readable afterwards.
  EXPECT_NE(Header(a, "key"), Header(b, "key"));
  EXPECT_EQ(a.url, kBase + "Game/Share");
  EXPECT_EQ(b.url, kBase + "data/GetTXData");
  const std::string verify =
      R"({"verifyinfo":{"UserID":42,"TokenID":"tok0123456789","game_ver":"1.0.0"}})";
  EXPECT_EQ(BodyJson(a), verify);
  EXPECT_EQ(BodyJson(b), verify);
  ASSERT_EQ(a.form.size(), 1u);
  EXPECT_EQ(a.form[0].name, "body");
}

TEST_F(Url2JsonTest, TheRegisterRequestCarriesTheLoginRecordAsItsOnlyMember) {
  WXLoginInfoBD::openid = "o-1";
  WXLoginInfoBD::access_token = "at";
  WXLoginInfoBD::SetNickName("=_= 牛&羊?");  // a nickname a query split would break
  net.OnPrefix(HttpMethod::Post, kBase).Reply(200, R"({"code":"0"})");
  // The record takes the login fields when it is built, so they are set first. Passing false makes
  // it hold a NewPlayerLogin; std::get below would throw for another alternative.
  UserInfoJsonDic record(false);
  HttpManager::Inst()->Get(SAccount::Inst().postUserInfoRegister + record.jsonDataStr, false,
                           nullptr);
  ASSERT_EQ(net.requests().size(), 1u);
  EXPECT_EQ(net.requests()[0].url, kBase + "data/Register");
  const std::string json = BodyJson(net.requests()[0]);
  EXPECT_EQ(json, "{\"verifyinfo\":" + record.jsonDataStr + "}");
  auto request = ParseRecord<RegisterRequest>(json);
  EXPECT_EQ(request.verifyinfo, std::get<NewPlayerLogin>(record.userInfoPostDic));
  EXPECT_EQ(request.verifyinfo.nickname, "=_= 牛&羊?");
}

// The first address has no "?" and the second has a member without "=". Get keeps both errors from
// its caller and logs one line for each.
TEST_F(Url2JsonTest, AMalformedAddressIsNotSent) {
  HttpManager::Inst()->Get(kBase + "Game/Share", false, nullptr);
  HttpManager::Inst()->Get(kBase + "Game/Share?verifyinfo", false, nullptr);
  Frames(2);
  EXPECT_TRUE(net.requests().empty());
  EXPECT_EQ(log.Count("request not sent to " + kBase + "Game/Share"), 2u);
}

TEST_F(Url2JsonTest, EndpointsFollowTheBuildKindUnlessTheServerIsOverridden) {
  // An overridden server would win over the build kind, so overrides are cleared before the two
  // base addresses are set.
  ClientSettings::ClearOverrides();
  ClientSettings::Set("developBaseUrl", "http://dev.example:9666/");
  ClientSettings::Set("releaseBaseUrl", "https://release.example/");
  for (auto [kind, base] : {std::pair{DevelopType::Test, "http://dev.example:9666/"},
                            std::pair{DevelopType::Debug, "http://dev.example:9666/"},
                            std::pair{DevelopType::Release, "https://release.example/"}}) {
    // The table is made once and then kept, so it must be dropped before a new build kind can take
    // effect.
    SAccount::ResetForTests();
    Global::Inst()->DevolopType = kind;
    const SAccount& table = SAccount::Inst();
    EXPECT_EQ(table.baseUrl, base);
    for (const std::string* endpoint :
         {&table.postUserInfoRegister, &table.requestGameConfigurationSheet, &table.save,
          &table.getJBPData, &table.rewardVideoCheck, &table.record})
      EXPECT_TRUE(endpoint->starts_with(base)) << *endpoint;
    EXPECT_EQ(table.normalGetRed, std::string(base) + "/Game/NormalGetRed?verifyinfo=");
    EXPECT_EQ(table.normalGetRes, std::string(base) + "/Game/NormalGetRes?verifyinfo=");
  }
  // The table stays as made until it is made again.
  ClientSettings::Set("releaseBaseUrl", "https://other.example/");
  EXPECT_EQ(SAccount::Inst().baseUrl, "https://release.example/");
  // The override replaces the table at once, without a reset, and wins over the Release kind left
  // by the loop. The slash missing at its end is added.
  SAccount::OverrideBaseUrl("http://127.0.0.1:4242");
  EXPECT_EQ(SAccount::Inst().baseUrl, "http://127.0.0.1:4242/");
  EXPECT_EQ(SAccount::Inst().share, "http://127.0.0.1:4242/Game/Share?verifyinfo=");
}

TEST_F(Url2JsonTest, TheVerifyinfoCarriesTheIdsTheVersionAndOnRequestTheTime) {
  SignIn("42", "T-1");
  EXPECT_EQ(UserCustom::GetUser_TokenID(false),
            R"({"UserID":42,"TokenID":"T-1","game_ver":"1.0.0"})");
  // GameTime is added as text from the clock, while UserID is written as a bare number although
  // SignIn was given a string.
  EXPECT_EQ(UserCustom::GetUser_TokenID(true),
            R"({"UserID":42,"TokenID":"T-1","game_ver":"1.0.0","GameTime":"1700000000"})");
}

}  // namespace
}  // namespace net_test
