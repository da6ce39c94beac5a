// The wire format on its own: request bodies built as the game builds them, the digests, the
// decoding the server does before any rule runs, and the settings file.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "server/Accounts.h"
#include "server/Config.h"
#include "server/Protocol.h"
#include "server/Refusal.h"
#include "server/RequestBuilder.h"

namespace server {
namespace {

TEST(Url2JsonTest, WorkedExamplesByteForByte) {
  EXPECT_EQ(Url2Json("verifyinfo={\"UserID\":100001,\"TokenID\":\"T\",\"game_ver\":\"1.0.0\"}"
                     "&Type=SignIn"),
            "{\"verifyinfo\":{\"UserID\":100001,\"TokenID\":\"T\",\"game_ver\":\"1.0.0\"},"
            "\"Type\":\"SignIn\"}");
  EXPECT_EQ(Url2Json("time=1700000000&game_ver=1.0.0&channel=1001"),
            "{\"time\":1700000000,\"game_ver\":\"1.0.0\",\"channel\":\"1001\"}");
}

TEST(Url2JsonTest, SinglePieceAndFaults) {
  // The register request has no "&": its one value is the login record itself.
  EXPECT_EQ(Url2Json("verifyinfo={\"openid\":\"o1\"}"), "{\"verifyinfo\":{\"openid\":\"o1\"}}");
  // Only the text between the first and the second "=" is a value.
  EXPECT_EQ(Url2Json("a=1&b=x=y"), "{\"a\":1,\"b\":\"x\"}");
  EXPECT_THROW(Url2Json("a=1&b"), std::invalid_argument);
  EXPECT_THROW(Url2Json("a=1&b=2&b=3"), std::invalid_argument);
}

TEST(BodyKeyTest, EightCharactersOfTheGameAlphabet) {
  for (int i = 0; i < 50; ++i) {
    std::string key = CreateBodyKey();
    ASSERT_EQ(key.size(), 8u);
    EXPECT_EQ(
        key.find_first_not_of("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxy"),
        std::string::npos)
        << key;
  }
}

TEST(ProtocolTest, BodyDecryptsToTheJsonText) {
  std::string json =
      "{\"verifyinfo\":{\"UserID\":100001,\"TokenID\":\"T\",\"game_ver\":\"1.0.0\"},"
      "\"Type\":\"SignIn\"}";
  // The same ciphertext the stock openssl command line makes (des-cbc, key = IV = "12345678").
  std::string hex = EncryptBody(json, "12345678");
  EXPECT_EQ(hex,
            "0A491C51B7050205F84F08AB8CDF11EE328CB37FA72AEDF269C84362DEB6CFA926F1EB50FBEA884D0822"
            "CFCE07CF1ECD9DBCD10C9B160660A36BBF7D22CBF57D325751CF62479E3C9EA8E3E4629207054B9D6879"
            "D2D7206C");
  EXPECT_EQ(DecryptBody(hex, "12345678"), json);
}

TEST(ProtocolTest, UndecodableBodiesAreBadRequests) {
  std::string good = EncryptBody("{}", "12345678");
  struct Case {
    const char* what;
    std::string hex;
    std::string key;
  } cases[] = {
      {"key too short", good, "1234567"},
      {"not hex", "ZZ" + good.substr(2), "12345678"},
      {"odd length", good.substr(1), "12345678"},
      {"not whole blocks", good.substr(0, good.size() - 2), "12345678"},
      {"empty", "", "12345678"},
      {"wrong key", good, "87654321"},
      {"not UTF-8", EncryptBody("{\"a\":\"\xff\"}", "12345678"), "12345678"},
  };
  for (const Case& c : cases) EXPECT_THROW(DecryptBody(c.hex, c.key), BadRequest) << c.what;
  EXPECT_THROW(ParseBodyJson("{\"a\":"), BadRequest);
  EXPECT_THROW(ParseBodyJson("[1,2]"), BadRequest);
}

TEST(ProtocolTest, FormFieldIsDecoded) {
  EXPECT_EQ(FormField("a=1&body=AB%43D&c=", "body"), "ABCD");
  EXPECT_EQ(FormField("body=a+b", "body"), "a b");
  EXPECT_THROW(FormField("a=1", "body"), BadRequest);
  EXPECT_THROW(FormField("body=AB%4", "body"), BadRequest);
}

TEST(ProtocolTest, Digests) {
  // MD5 of the user id followed by the token's first 8 characters.
  EXPECT_EQ(AuthorizationDigest("100001", "abcdefghXYZ"), "3381b2d2fe6e9532762b9ebbee61abd1");
  // HMAC-SHA256 of "body=" + the hex body, as `openssl dgst -sha256 -hmac` gives it.
  EXPECT_EQ(RiskToken("0A1B2C3D", "device-secret"),
            "511b8aac093601ba2ae22af21e08e2c970b1078535691e24b9b36050b5eedf83");
}

TEST(ProtocolTest, VersionsCompareNumberByNumber) {
  EXPECT_LT(CompareVersions("1.0.9", "1.0.10"), 0);
  EXPECT_EQ(CompareVersions("1.0", "1.0.0"), 0);
  EXPECT_GT(CompareVersions("2.0.0", "1.9.9"), 0);
  EXPECT_LT(CompareVersions("", "1.0.0"), 0);
}

std::string ShippedSettings() {
  std::ifstream file(IDLEFARM_SOURCE_ASSETS "/../config/server.json");
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

TEST(ConfigTest, ShippedFileStatesTheDefaultsAndTheDevelopmentSecrets) {
  nlohmann::ordered_json shipped = nlohmann::ordered_json::parse(ShippedSettings());
  nlohmann::ordered_json defaults = nlohmann::ordered_json::parse(DefaultConfigJson());
  for (const char* secret : {"sign", "deviceSecret", "wechatAppId", "wechatAppSecret"}) {
    EXPECT_FALSE(shipped["secrets"][secret].get<std::string>().empty()) << secret;
    shipped["secrets"][secret] = "";
  }
  EXPECT_EQ(shipped, defaults) << "config/server.json and the built-in defaults differ";
  ValidateConfig(ConfigFromJson(ShippedSettings()));
}

TEST(ConfigTest, RefusesUnusableSettings) {
  EXPECT_THROW(ConfigFromJson("{\"video\":{\"dailyAllowence\":3}}"), ConfigError);
  EXPECT_THROW(ConfigFromJson("{\"video\":{\"dailyAllowance\":\"3\"}}"), ConfigError);
  EXPECT_THROW(ConfigFromJson("{\"plainRed\":{\"NoSuchEvent\":{\"dailyCap\":1}}}"), ConfigError);
  EXPECT_THROW(ConfigFromJson("{\"dailyReward\":{\"perDraw\":[9,1]}}"), ConfigError);
  // The defaults carry no secret, so they cannot run as they are.
  EXPECT_THROW(ValidateConfig(ConfigFromJson("{}")), ConfigError);
}

}  // namespace
}  // namespace server
