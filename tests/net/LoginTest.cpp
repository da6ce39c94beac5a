// The WeChat login end to end on the scripted transport, its completion, the login record's
// two forms, the share calls and the stored images.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "core/LifeCycle.h"
#include "data/records/Requests.h"
#include "net/NetFixture.h"
#include "net/PhoneConfig.h"
#include "net/UserInfoJsonDic.h"
#include "net/WXLogin.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/image/Png.h"

using namespace game;
using platform::HttpMethod;

namespace net_test {
namespace {

// Stands in for the host-message receiver of the boot flow: hands the code to the login.
class AuthorizationReceiver : public platform::Component {
 public:
  // Only this one message name is consumed; false for the others marks them as not handled here.
  // The argument goes on unchanged, so the "CODE1" scripted as the host's answer is what the login
  // stores as its code.
  bool ReceiveMessage(std::string_view method, const std::string& arg) override {
    if (method != "ReceiveAuthorizeMsg") return false;
    WXLogin::Inst()->ShowAuthronzeMsg(arg);
    return true;
  }
};

// No pixels are set, because the tests compare only the width and height of the decoded picture.
std::string Png(int w, int h) {
  platform::Texture2D t(w, h);
  return platform::EncodePng(t);
}

// Uses ordered_json because plain nlohmann::json sorts object keys, which would hide the order the
// record tests compare. Text that is not valid JSON throws from parse and fails the test.
std::vector<std::string> Keys(const std::string& json) {
  const auto parsed = nlohmann::ordered_json::parse(json);
  std::vector<std::string> keys;
  for (auto& [key, value] : parsed.items()) keys.push_back(key);
  return keys;
}

// Ids and times are texts while the counters are numbers, so the test also covers the conversion
// of "1700000100" to an integer. Status 0 lets the login pass although popUpContent has texts.
const char* kPlayer = R"({"code":"0","msg":"","data":{"UserID":"1001","TokenID":"srv-token-1",
  "RewardRedCount":30,"ServerTime":"1700000100","LastLoginTime":"1699990000","quality":2,
  "status":0,"popUpContent":{"title":"t","content":"c"}}})";

class LoginTest : public NetTest {
 protected:
  void SetUp() override {
    NetTest::SetUp();
    ClientSettings::Set("wechatAppId", "wx-app");
    ClientSettings::Set("wechatAppSecret", "app-secret");
    ClientSettings::Set("loginSession", "ifm");
    Host().Script("AuthronizeWX").Answer("CODE1");
    // The receiver has to exist before a login starts, since it is what passes the host's answer
    // on to WXLogin.
    platform::GameObject::Create(platform::kWeChatReceiver)->AddComponent<AuthorizationReceiver>();
    NetHooks& hooks = NetHooks::Get();
    // The hooks write into one list, so a test can compare their order as well as their arguments.
    // They capture this and are valid only while the fixture lives.
    hooks.preloadRewardVideo = [this] { steps.push_back("preload"); };
    hooks.setAdSdkChannel = [this] { steps.push_back("channel"); };
    hooks.setAdCustomData = [this](const UserInfoSheet& u) {
      steps.push_back("custom " + std::to_string(u.quality));
    };
    hooks.loadScene = [this](const std::string& scene) { steps.push_back("load " + scene); };
  }
  // Scripts the whole chain of replies. The two sns calls match by prefix because their queries
  // carry the code and the token; the others match the exact address. The replies feed each other:
  // AT and o-1 from the first form the query of the second, whose headimgurl points at the picture
  // scripted below.
  void ScriptWeChat() {
    net.OnPrefix(HttpMethod::Get, kBase + "sns/oauth2/access_token")
        .Reply(200, R"({"access_token":"AT","refresh_token":"RT","openid":"o-1","unionid":"u-1",
                        "scope":"snsapi_userinfo"})");
    net.OnPrefix(HttpMethod::Get, kBase + "sns/userinfo")
        .Reply(200, R"({"openid":"o-1","nickname":"牛仔","sex":1,
                        "headimgurl":"http://127.0.0.1:9666/wx/headimg/o-1.png","unionid":"u-1"})");
    net.On(HttpMethod::Get, kBase + "wx/headimg/o-1.png").Reply(200, Png(4, 3));
    net.On(HttpMethod::Post, kBase + "data/Register").Reply(200, kPlayer);
    net.On(HttpMethod::Post, kBase + "Game/Share")
        .Reply(200, R"({"code":"0","data":{"Url":"http://127.0.0.1:9666/invite/1001"}})");
  }
  // The hook calls in the order they came, each as a short text with its argument where it has
  // one.
  std::vector<std::string> steps;
};

TEST_F(LoginTest, ANewPlayerSignsInWithWeChatAndRegisters) {
  ScriptWeChat();
  // A completed login is expected to replace this with the Retry value of Global, which is checked
  // below.
  HttpManager::Inst()->SetRetry(99);  // the boot's budget
  WXLogin::Inst()->LoginWx();
  // The token reply feeds the profile call and the profile feeds the registration, so the chain
  // needs several frames; twelve carry it through to the share reply.
  Frames(12);

  EXPECT_EQ(host->CountOf("regToWx"), 1u);
  EXPECT_EQ(WXLogin::Inst()->code, "CODE1");
  auto token = net.RequestsTo(kBase + "sns/oauth2/access_token");
  ASSERT_EQ(token.size(), 1u);
  // Comparing the whole address pins the order of the parameters too, not just their values.
  EXPECT_EQ(token[0].url, kBase +
                              "sns/oauth2/access_token?appid=wx-app&secret=app-secret"
                              "&code=CODE1&grant_type=authorization_code");
  EXPECT_TRUE(token[0].headers.empty());
  auto profile = net.RequestsTo(kBase + "sns/userinfo");
  ASSERT_EQ(profile.size(), 1u);
  EXPECT_EQ(profile[0].url, kBase + "sns/userinfo?access_token=AT&openid=o-1");

  auto registered = net.RequestsTo(kBase + "data/Register");
  ASSERT_EQ(registered.size(), 1u);
  // The player's record is nested in the request body as verifyinfo. It joins both WeChat replies:
  // the tokens come from the first, the nickname and head picture address from the second.
  const NewPlayerLogin login = ParseRecord<RegisterRequest>(BodyJson(registered[0])).verifyinfo;
  EXPECT_EQ(login.openid, "o-1");
  EXPECT_EQ(login.unionid, "u-1");
  EXPECT_EQ(login.nickname, "牛仔");
  EXPECT_EQ(login.access_token, "AT");
  EXPECT_EQ(login.refresh_token, "RT");
  EXPECT_EQ(login.headurl, "http://127.0.0.1:9666/wx/headimg/o-1.png");
  EXPECT_EQ(login.session, "ifm");

  EXPECT_EQ(ClientUserAndToken::UserID(), "1001");
  EXPECT_EQ(ClientUserAndToken::TokenID(), "srv-token-1");
  EXPECT_EQ(HttpManager::Inst()->Retry(), Global::Inst()->Retry);
  EXPECT_EQ(TimeUtil::currentServerTime, 1700000100);
  EXPECT_EQ(TimeUtil::lastLoginTime, 1699990000);
  EXPECT_EQ(Global::Inst()->rewardRedCount, 30);
  // Comparing the whole list also rules out a repeated or extra hook call. "custom 2" carries the
  // quality from kPlayer, and the scene loads only after the advertising hooks have run.
  EXPECT_EQ(steps, (std::vector<std::string>{"preload", "channel", "custom 2", "load Game"}));
  EXPECT_EQ(ClientUserAndToken::ShareUrl(), "http://127.0.0.1:9666/invite/1001");
  EXPECT_EQ(WXLogin::Inst()->GetWxNickName(), "牛仔");
  // 4 by 3 is the size of the scripted head picture, so the image returned is the one that was
  // downloaded.
  auto head = WXLogin::Inst()->GetHeadImg();
  ASSERT_TRUE(head);
  EXPECT_EQ(head->width(), 4);
  EXPECT_EQ(head->height(), 3);
  // Nothing secret reaches the log.
  for (const auto& line : log.Lines()) {
    EXPECT_EQ(line.text.find("app-secret"), std::string::npos) << line.text;
    EXPECT_EQ(line.text.find("srv-token-1"), std::string::npos) << line.text;
  }
}

TEST_F(LoginTest, AFailedWeChatRequestShowsTheNoticeAndAsksAgainWithTheSameCode) {
  ScriptWeChat();
  // Set after ScriptWeChat, this script takes over for the token address: the first request fails
  // and the second gets the tokens. The reply has no refresh_token, and the registration still
  // goes out.
  net.OnPrefix(HttpMethod::Get, kBase + "sns/oauth2/access_token")
      .NetworkError("Connection refused")
      .Reply(200, R"({"access_token":"AT","openid":"o-1","unionid":"u-1"})");
  // With frames of 0.1 seconds, an interval of 2 seconds is 20 frames, the lower bound expected
  // below. Sixty frames are 6 seconds, which leaves room for the second try and the rest of the
  // chain.
  HttpManager::Inst()->SetRetryInterval(2);
  // Handing over the code directly skips the host, so this test starts at the token request.
  WXLogin::Inst()->ShowAuthronzeMsg("CODE2");
  Frames(60, 0.1f);
  auto token = net.RequestsTo(kBase + "sns/oauth2/access_token");
  ASSERT_EQ(token.size(), 2u);
  EXPECT_EQ(token[0].url, token[1].url);
  EXPECT_NE(token[1].url.find("code=CODE2"), std::string::npos);
  EXPECT_GE(token[1].frame - token[0].frame, 20);  // not at once: after the retry interval
  EXPECT_EQ(feedback.noNetViews, 1);
  EXPECT_EQ(net.RequestsTo(kBase + "data/Register").size(), 1u);
}

// Feeds the login data straight into the completion, with no register request. Status 6 with texts
// goes on to the game and status 8 with texts stops. Status 8 without popUpContent goes on, and an
// empty UserID stops even with status 0.
TEST_F(LoginTest, TheCompletionStopsOnABlockingStatusOrWithoutIds) {
  struct Case {
    const char* data;
    // True when the last step is the loading of "Game" and exactly one share request goes out;
    // false when neither happens.
    bool entersFarm;
  };
  const Case cases[] = {
      {R"({"UserID":"1","TokenID":"t","status":6,"popUpContent":{"title":"a"}})", true},
      {R"({"UserID":"1","TokenID":"t","status":8,"popUpContent":{"title":"a"}})", false},
      {R"({"UserID":"1","TokenID":"t","status":8})", true},  // no texts: no notice, no stop
      {R"({"UserID":"","TokenID":"t","status":0})", false},
  };
  net.On(HttpMethod::Post, kBase + "Game/Share").Reply(200, R"({"code":"0"})");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.data);
    // The cases share one fixture. Without clearing both records, a "load Game" left by the first
    // case would make the second look as if it had entered.
    steps.clear();
    net.ClearRequests();
    HttpCallBackArgs args;
    args.ValueFirst = c.data;
    WXLogin::InitGameConfigNoClientData(args);
    Frames(2);
    // The empty check has to come first, as back() on an empty vector is undefined.
    EXPECT_EQ(!steps.empty() && steps.back() == "load Game", c.entersFarm);
    EXPECT_EQ(net.RequestsTo(kBase + "Game/Share").size(), c.entersFarm ? 1u : 0u);
    EXPECT_EQ(ClientUserAndToken::TokenID(), "t");  // the ids are stored either way
  }
}

// The constructor of UserInfoJsonDic builds both the record and its JSON text from the global
// state, so the ids, MAC and device values must be set before it runs. Passing false picks the new
// player's form, true the returning player's.
TEST_F(LoginTest, TheNewPlayerRecordListsItsMembersInOrder) {
  WXLoginInfoBD::openid = "o";
  host->settings().sessionToken = "c2Vzc2lvbg==";
  PhoneConfig::SetMac("02:00:00:00:00:00");
  DeviceInfo::Values phone;
  phone.operatingSystem = "Android OS 10 / API-29 (QKQ1)";
  DeviceInfo::Set(phone);
  const std::vector<std::string> order = {
      "openid",    "unionid",   "nickname", "access_token", "refresh_token", "headurl",
      "OS",        "promoter",  "channel",  "deviceno",     "imei1",         "imei2",
      "imei1_ori", "imei2_ori", "mac",      "mac_ori",      "meid",          "Fatherid",
      "oaid",      "op_ver",    "game_ver", "device",       "device_model",  "session"};
  UserInfoJsonDic plain(false);
  EXPECT_EQ(Keys(plain.jsonDataStr), order);
  const auto& login = std::get<NewPlayerLogin>(plain.userInfoPostDic);
  // A phone that gives no IMEI sends the digest of the empty text.
  EXPECT_EQ(login.imei1_ori, "");
  // Both IMEI digests are the same because both inputs are empty; the _ori member holds the raw
  // text and its partner the digest.
  EXPECT_EQ(login.imei1, "d41d8cd98f00b204e9800998ecf8427e");
  EXPECT_EQ(login.imei2, "d41d8cd98f00b204e9800998ecf8427e");
  EXPECT_EQ(login.mac, Encrypt::Md5("02:00:00:00:00:00"));
  EXPECT_EQ(login.mac_ori, "02:00:00:00:00:00");
  // The system text is cut at the slash, and the space before it stays: "Android OS 10 / API-29
  // (QKQ1)" gives "Android OS 10 ".
  EXPECT_EQ(login.op_ver, "Android OS 10 ");
  EXPECT_EQ(login.OS, 1);
  EXPECT_EQ(login.promoter, 0);
  // deviceToken is optional: while unset it is left out of the JSON altogether, which is why the
  // key list above lacks it.
  EXPECT_FALSE(login.deviceToken);

  // The switch is read when the record is built, so a second record is needed to see its effect.
  Global::Inst()->gameConfig.cRegisterAliyunRiskOpen = 1;
  UserInfoJsonDic withToken(false);
  auto keys = Keys(withToken.jsonDataStr);
  auto expected = order;
  // Index 18 is the place of "oaid", so the new key lands between "Fatherid" and "oaid".
  expected.insert(expected.begin() + 18, "deviceToken");
  EXPECT_EQ(keys, expected);
  // The session token set on the host comes back with its two "=" signs turned into "#" and the
  // rest unchanged.
  EXPECT_EQ(std::get<NewPlayerLogin>(withToken.userInfoPostDic).deviceToken, "c2Vzc2lvbg##");
}

TEST_F(LoginTest, TheReturningPlayerRecordCarriesTheStoredIdsAsTexts) {
  SignIn("42", "T-1");
  PhoneConfig::SetMac("aa:bb");
  PhoneConfig::SetOaid("oaid-1");
  UserInfoJsonDic record(true);
  EXPECT_EQ(Keys(record.jsonDataStr),
            (std::vector<std::string>{"UserID", "TokenID", "imei1_ori", "imei2_ori", "mac", "oaid",
                                      "op_ver", "game_ver", "session"}));
  // The quotes around 42 matter: the user id is sent as a text, not as a number.
  EXPECT_TRUE(record.jsonDataStr.starts_with(R"({"UserID":"42","TokenID":"T-1",)"));
  const auto& login = std::get<ReturningPlayerLogin>(record.userInfoPostDic);
  EXPECT_EQ(login.mac, "aa:bb");  // as stored, not digested
  EXPECT_EQ(login.oaid, "oaid-1");
}

// The two buttons differ only in the type they send, "0" for HY and "1" for PYQ. Each share
// registers with WeChat again, hence two regToWx calls. No image is written here, so only the path
// is checked.
TEST_F(LoginTest, SharesGoToTheHostWithTheSavedScreenImage) {
  WXLogin::Inst()->OnClickShareHY();
  WXLogin::Inst()->OnClickSharePYQ();
  const std::string path = platform::Application::persistentDataPath() + "/onMobileSavedScreen.png";
  ASSERT_EQ(host->shares().size(), 2u);
  EXPECT_EQ(host->shares()[0].type, "0");
  EXPECT_EQ(host->shares()[1].type, "1");
  EXPECT_EQ(host->shares()[0].imagePath, path);
  EXPECT_EQ(host->CountOf("regToWx"), 2u);
}

TEST_F(LoginTest, StoredImagesAreNoneUntilWritten) {
  // A missing file gives null, so callers have to test the result before using it.
  EXPECT_FALSE(WXLogin::Inst()->GetEWMImg());
  // The uneven size 7 by 5 would reveal swapped dimensions.
  platform::Texture2D picture(7, 5);
  ASSERT_TRUE(
      platform::WritePng(platform::Application::persistentDataPath() + "/WxShareImg.png", picture));
  auto loaded = WXLogin::Inst()->GetEWMImg();
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->width(), 7);
  EXPECT_EQ(loaded->height(), 5);
}

class StartupSlotsTest : public NetTest {};

TEST_F(StartupSlotsTest, LoginAndFrontEndTakeTheFirstTwoSlotsAndTheGlobalRetrySettings) {
  // These must be set before Init, which is where the front end picks them up.
  Global::Inst()->Retry = 4;
  Global::Inst()->RetryInterval = 7;
  // Registrations outlive a single config object. Clearing them first keeps the count at two, and
  // clearing them at the end keeps these steps out of later tests.
  LifeCycleAddConfig::ClearRegistrations();
  HttpManager::RegisterStartupStep();  // registration order does not matter
  WXLogin::RegisterStartupStep();
  LifeCycleAddConfig config;
  config.Init();
  ASSERT_EQ(config.Objects().size(), 2u);
  // An object's id is the address of its singleton, so comparing pointers shows who holds which
  // slot. The login comes first although it was registered second.
  EXPECT_EQ(config.Objects()[0].id, static_cast<const void*>(WXLogin::Inst()));
  EXPECT_EQ(config.Objects()[1].id, static_cast<const void*>(HttpManager::Inst()));
  EXPECT_EQ(HttpManager::Inst()->Retry(), 4);
  EXPECT_EQ(HttpManager::Inst()->RetryInterval(), 7);
  LifeCycleAddConfig::ClearRegistrations();
}

}  // namespace
}  // namespace net_test
