// The Android host stand-in: values from the settings, answers as named messages in later
// frames, scripted failures and delays, the risk-control token, the WeChat authorization
// through the HTTP client, the installer, permissions and telephony.
#include "platform/host/HostStandIn.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Time.h"
#include "platform/host/RiskToken.h"
#include "platform/http/HttpClient.h"
#include "platform/http/ScriptedTransport.h"
#include "support/EngineFixture.h"

namespace platform {
namespace {

// Ends in a slash, because request paths are appended without one.
const std::string kBase = "http://127.0.0.1:9666/";
const std::string kSecret = "local-dev-device-secret";

// Equality covers all four fields, so comparing whole lists checks the receiver, the text, the
// order and the frame of arrival together.
struct Received {
  std::string object, method, text;
  int frame = 0;
  bool operator==(const Received&) const = default;
};

// Accepts every method name, so a test sees whatever the host sends, expected or not. The list
// belongs to the fixture and must outlive the component.
class MessageRecorder : public Component {
 public:
  explicit MessageRecorder(std::vector<Received>* out) : out_(out) {}
  bool ReceiveMessage(std::string_view method, const std::string& arg) override {
    out_->push_back({gameObject()->name(), std::string(method), arg, Time::frameCount()});
    return true;
  }

 private:
  std::vector<Received>* out_;
};

class HostStandInTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // One recorder for each object the host addresses, all writing to one list, which keeps the
    // order of arrival across objects.
    for (const char* name : {kWeChatReceiver, kRiskControlReceiver, kIdentityReceiver, "Launch"})
      GameObject::Create(name)->AddComponent<MessageRecorder>(&received);
    http = std::make_unique<HttpClient>(net);
    HostSettings s;
    s.channel = "2001";
    s.parentChannel = "7";
    s.advertisingId = "4c5d6e7f-8a9b-4c0d-9e1f-2a3b4c5d6e7f";
    s.macAddress = "02:00:00:00:00:00";
    s.sdkLevel = 27;
    s.imei = {"861234567890123", "861234567890124"};
    s.meid = {"", "A1000049EC5C7F"};
    s.sessionToken = "c2Vzc2lvbg==";
    s.wechatIdentity = "tester 01";
    s.deviceSecret = kSecret;
    s.serverBaseUrl = kBase;
    s.launchObject = "Launch";
    host = std::make_unique<HostStandIn>(s);
  }
  void TearDown() override {
    // Taken down in the reverse order of SetUp: the host first, then the HTTP client, and the
    // engine last, while the list the recorders write to still exists.
    host.reset();
    http.reset();
    EngineTest::TearDown();
  }
  // Hands over the messages so far and leaves the list empty, so the next check sees only what
  // arrived since.
  std::vector<Received> Take() { return std::exchange(received, {}); }

  std::vector<Received> received;
  ScriptedTransport net;
  std::unique_ptr<HttpClient> http;
  std::unique_ptr<HostStandIn> host;
};

// Constructing the host makes it the current one. Every call is also recorded by name in order,
// which is how tests count calls.
TEST_F(HostStandInTest, ValueCallsAnswerFromTheSettings) {
  EXPECT_EQ(HostStandIn::Current(), host.get());
  EXPECT_EQ(host->currentActivity(), HostObject{"activity"});
  EXPECT_EQ(host->getApplicationContext(), HostObject{"applicationContext"});
  EXPECT_EQ(host->GetC(), "2001");
  EXPECT_EQ(host->GetFather(), "7");
  EXPECT_EQ(host->getMacAddress(), "02:00:00:00:00:00");
  EXPECT_EQ(host->GetSessionR(), "c2Vzc2lvbg==");
  EXPECT_EQ(host->SDK_INT(), 27);
  EXPECT_EQ(host->getSystemService("phone"), HostObject{"telephony"});
  EXPECT_EQ(host->CountOf("GetC"), 1u);
  EXPECT_EQ(host->calls().front().name, "currentActivity");
}

TEST_F(HostStandInTest, ScriptsReplaceRefuseOrFailACall) {
  host->Script("GetC").Answer("3003");
  // Scripted answers are text; for a call that returns a number the text is converted.
  host->Script("SDK_INT").Answer("29");
  host->Script("GetFather").Refuse();
  EXPECT_EQ(host->GetC(), "3003");
  EXPECT_EQ(host->SDK_INT(), 29);
  EXPECT_EQ(host->GetFather(), "");
  // Only this call goes back to the settings; the scripts of the others stay until ResetScripts.
  host->Script("GetC").Reset();
  EXPECT_EQ(host->GetC(), "2001");

  // Built by hand, because currentActivity is itself one of the calls made to fail below.
  const HostObject activity{"activity"};
  const std::pair<const char*, std::function<void()>> calls[] = {
      {"currentActivity", [&] { host->currentActivity(); }},
      {"GetC", [&] { host->GetC(); }},
      {"GetOaid", [&] { host->GetOaid(); }},
      {"AuthronizeWX", [&] { host->AuthronizeWX(); }},
      {"vmpSign", [&] { host->vmpSign("body=00"); }},
      {"InstallApk", [&] { host->InstallApk(activity, "x.apk"); }},
      {"GetDeviceID", [&] { host->GetDeviceID(activity, kIdentityReceiver, "onOAIDRecv"); }},
  };
  for (const auto& [name, call] : calls) {
    SCOPED_TRACE(name);
    host->Script(name).Fail();
    EXPECT_THROW(call(), HostError);
    EXPECT_EQ(host->calls().back().name, name);  // the attempt is recorded
  }
  Frames(3);
  EXPECT_TRUE(received.empty());  // a failed call answers nothing
  // An unknown call name is rejected here, so a misspelt script cannot leave a test passing for
  // the wrong reason.
  EXPECT_THROW(host->Script("GetCC"), std::invalid_argument);
  host->ResetScripts();
  EXPECT_NO_THROW(host->currentActivity());
}

// GetDeviceID sends two messages: a fixed GetIdResult and one under the method name it was given.
// Its return value only says that the id comes later. Answers due in the same frame arrive in the
// order of the calls.
TEST_F(HostStandInTest, AnswersArriveOnTheNamedObjectsInALaterFrame) {
  const int f = Time::frameCount();
  const std::string id = "4c5d6e7f-8a9b-4c0d-9e1f-2a3b4c5d6e7f";
  host->GetOaid();
  EXPECT_EQ(host->GetDeviceID(host->currentActivity(), kIdentityReceiver, "onOAIDRecv"),
            HostStandIn::kOaidResultDelayed);
  host->SharePic("1", "/data/onMobileSavedScreen.png");
  EXPECT_TRUE(received.empty());  // never inside the call
  Frames(1);
  EXPECT_EQ(Take(), (std::vector<Received>{
                        {"Launch", "GetUMOaid", id, f + 1},
                        {kIdentityReceiver, "GetIdResult", id, f + 1},
                        {kIdentityReceiver, "onOAIDRecv", id, f + 1},
                        {kWeChatReceiver, "ReceiveShareCallBack", "ok", f + 1},
                    }));
  ASSERT_EQ(host->shares().size(), 1u);
  EXPECT_EQ(host->shares()[0].type, "1");
  EXPECT_EQ(host->shares()[0].imagePath, "/data/onMobileSavedScreen.png");
}

TEST_F(HostStandInTest, DelaysAndSilencesAreCountedInFrames) {
  // Changed after construction and still obeyed, since the delay is read from the live settings.
  host->settings().answerDelayFrames = 3;
  // Applies only to the message under the given method name. GetIdResult keeps the general delay,
  // so frame f + 3 brings two messages (GetUMOaid and GetIdResult) and frame f + 6 brings
  // onOAIDRecv alone.
  host->Script("GetDeviceID").Delay(6);
  host->Script("SharePic").NoAnswer();
  const int f = Time::frameCount();
  host->GetOaid();
  host->GetDeviceID({"activity"}, kIdentityReceiver, "onOAIDRecv");
  host->SharePic("0", "p.png");
  Frames(2);
  EXPECT_TRUE(received.empty());
  Frames(1);
  auto first = Take();
  ASSERT_EQ(first.size(), 2u);
  EXPECT_EQ(first[0].frame, f + 3);
  Frames(2);
  EXPECT_TRUE(received.empty());
  Frames(1);
  auto second = Take();
  ASSERT_EQ(second.size(), 1u);
  EXPECT_EQ(second[0].method, "onOAIDRecv");
  EXPECT_EQ(second[0].frame, f + 6);
  // Ten spare frames show that the silenced share never answers and that nothing stays queued.
  Frames(10);
  EXPECT_TRUE(received.empty());
  EXPECT_EQ(host->pendingAnswerCount(), 0u);
  EXPECT_EQ(host->shares().size(), 1u);  // recorded even without an answer
}

TEST_F(HostStandInTest, AMessageForAMissingObjectIsDroppedWithAWarning) {
  Destroy(GameObject::Find(kRiskControlReceiver));
  // Destroy is not immediate; this frame removes the object before the call is made.
  Frames(1);
  host->vmpSign("body=00");
  Frames(1);
  EXPECT_TRUE(received.empty());
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "GetToken: no scene object named AliSDK"));
}

// Both keys are shorter than the 64-byte block of SHA-256, so they cover the padding of a key but
// not the hashing of a long one.
TEST(RiskToken, HmacSha256MatchesTheRfc4231Vectors) {
  EXPECT_EQ(HmacSha256Hex(std::string(20, '\x0b'), "Hi There"),
            "b0344c61d8db38535ca8afceaf0bf12b881dc200c9833da726e9376c2e32cff7");
  EXPECT_EQ(HmacSha256Hex("Jefe", "what do ya want for nothing?"),
            "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843");
}

TEST_F(HostStandInTest, VmpSignAnswersTheTokenOfTheExactBytesAndLogsNeitherSecretNorToken) {
  const std::string token = "806bf29606e7d2f7972c0a33989e45045a96254e1f50d3a984f1c24de7a07b9f";
  host->vmpSign("body=8F3A0C11D2E4B5A6");
  Frames(1);
  EXPECT_EQ(Take(),
            (std::vector<Received>{{kRiskControlReceiver, "GetToken", token, Time::frameCount()}}));
  host->Script("vmpSign").Answer("forged");
  host->vmpSign("body=8F3A0C11D2E4B5A6");
  Frames(1);
  EXPECT_EQ(Take().at(0).text, "forged");
  // Reset removes the fixed answer first, then Refuse makes the call send nothing at all.
  host->Script("vmpSign").Reset().Refuse();
  host->vmpSign("body=00");
  Frames(2);
  EXPECT_TRUE(received.empty());
  // Scanned last, so the lines of all three calls above are covered.
  for (const auto& line : log.Lines()) {
    EXPECT_EQ(line.text.find(kSecret), std::string::npos) << line.text;
    EXPECT_EQ(line.text.find(token), std::string::npos) << line.text;
  }
}

TEST_F(HostStandInTest, AuthronizeWXAsksTheServerForTheCodeOfTheTestIdentity) {
  // The identity "tester 01" contains a space, which must be sent as %20 for this route to match.
  const std::string url = kBase + "dev/wx/authorize?identity=tester%2001";
  using Reply = std::function<void(ScriptedTransport::Route&)>;
  struct Case {
    const char* name;
    Reply reply;                   // the server's answer; none: the host never asks
    std::function<void()> script;  // the host's script, if any
    const char* method;
    const char* text;  // empty: any
  };
  // The first five cases go through the server and the last two are settled by the host's script
  // alone. A 403 is an error even though its body holds a code: the status is judged before the
  // text. The bare reply loses its line end.
  const Case cases[] = {
      {"json", [](auto& r) { r.Reply(200, R"({"code":"wx-7f3a"})"); }, nullptr,
       "ReceiveAuthorizeMsg", "wx-7f3a"},
      {"bare text", [](auto& r) { r.Reply(200, "wx-bare\n"); }, nullptr, "ReceiveAuthorizeMsg",
       "wx-bare"},
      {"no code", [](auto& r) { r.Reply(200, R"({"error":"unknown"})"); }, nullptr,
       "ReceiveAuthorizeErrorMsg", ""},
      {"forbidden", [](auto& r) { r.Reply(403, R"({"code":"x"})"); }, nullptr,
       "ReceiveAuthorizeErrorMsg", "HTTP/1.1 403 Forbidden"},
      {"unreachable", [](auto& r) { r.NetworkError("Connection refused"); }, nullptr,
       "ReceiveAuthorizeErrorMsg", "Connection refused"},
      {"refused", nullptr, [&] { host->Script("AuthronizeWX").Refuse(); },
       "ReceiveAuthorizeErrorMsg", ""},
      {"answered", nullptr, [&] { host->Script("AuthronizeWX").Answer("wx-given"); },
       "ReceiveAuthorizeMsg", "wx-given"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Every server case uses the same address, so the old route, requests and scripts must go
    // before the next case.
    net.ClearRoutes();
    net.ClearRequests();
    host->ResetScripts();
    if (c.reply) {
      auto& route = net.On(HttpMethod::Get, url);
      c.reply(route);
      route.After(2);  // the server's reply takes two frames
    }
    if (c.script) c.script();
    const int f = Time::frameCount();
    host->AuthronizeWX();
    // More frames than the slowest case needs, so a second, unwanted answer would be caught by the
    // size check below.
    Frames(6);
    auto got = Take();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].object, kWeChatReceiver);
    EXPECT_EQ(got[0].method, c.method);
    if (*c.text) {
      EXPECT_EQ(got[0].text, c.text);
    }
    // A scripted outcome must not reach the network at all.
    EXPECT_EQ(net.requests().size(), c.reply ? 1u : 0u);
    // Scripted cases take just the default delay of one frame. Server cases arrive at f + 4, which
    // includes the two frames given to the reply.
    EXPECT_EQ(got[0].frame, c.reply ? f + 4 : f + 1);
  }
}

TEST_F(HostStandInTest, AnAuthorizationStillAwaitedWhenTheHostGoesAwayIsDropped) {
  // This route never replies, so the request is still running when the host is destroyed.
  net.On(HttpMethod::Get, kBase + "dev/wx/authorize?identity=tester%2001").Hang();
  host->AuthronizeWX();
  Frames(1);
  host.reset();
  Frames(2);
  // The host's end must also cancel the request; otherwise a late reply would have nobody to
  // deliver it.
  EXPECT_EQ(net.RunningCount(), 0u);
  EXPECT_TRUE(received.empty());
}

// A numeric code is read as its digits, and spaces around bare text are cut off. Text that opens
// like JSON but does not parse gives no code; it is not passed on as a bare one.
TEST(AuthorizationCode, ReadsAJsonCodeOrTheBareText) {
  const std::pair<const char*, std::optional<std::string>> cases[] = {
      {R"({"code":"abc"})", "abc"},
      {R"( {"code":1234} )", "1234"},
      {"  abc\r\n", "abc"},
      {R"({"code":""})", std::nullopt},
      {R"({"msg":"no"})", std::nullopt},
      {"{broken", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& [body, code] : cases) {
    SCOPED_TRACE(body);
    EXPECT_EQ(ParseAuthorizationCode(body), code);
  }
}

TEST_F(HostStandInTest, InstallApkAcceptsOnlyADownloadedFile) {
  const std::string good = dataDir + "/tqwra1.0.1.apk", empty = dataDir + "/empty.apk";
  std::ofstream(good) << "PK\x03\x04 package";
  // Braces are needed: with parentheses this would declare a stream variable named empty instead
  // of creating the file.
  std::ofstream{empty};
  const HostObject activity = host->currentActivity();
  host->InstallApk(activity, good);
  host->InstallApk(activity, dataDir + "/missing.apk");
  host->InstallApk(activity, empty);
  host->Script("InstallApk").Refuse();
  host->InstallApk(activity, good);
  // Refused attempts are recorded as well, each with its reason, so all four calls appear in
  // order.
  ASSERT_EQ(host->installs().size(), 4u);
  EXPECT_TRUE(host->installs()[0].accepted);
  EXPECT_EQ(host->installs()[0].path, good);
  EXPECT_FALSE(host->installs()[1].accepted);
  EXPECT_EQ(host->installs()[1].reason, "no such file");
  EXPECT_EQ(host->installs()[2].reason, "empty file");
  EXPECT_EQ(host->installs()[3].reason, "refused by the installer");
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "missing.apk: no such file"));
  // Any other handle than the activity is an error for the caller, not a refused install.
  EXPECT_THROW(host->InstallApk(host->getApplicationContext(), good), HostError);
}

// The request itself changes nothing; the grant comes one frame later, and until then the
// telephony calls throw. The argument is the slot, counted from 0. The settings hold two, and
// asking for slot 2 is answered without an error.
TEST_F(HostStandInTest, TelephonyNeedsThePhoneStatePermissionWhichThePlayerGrantsLater) {
  EXPECT_FALSE(host->HasUserAuthorizedPermission(kReadPhoneState));
  EXPECT_THROW(host->getImei(0), HostError);
  host->RequestUserPermission(kReadPhoneState);
  EXPECT_FALSE(host->HasUserAuthorizedPermission(kReadPhoneState));
  Frames(1);
  ASSERT_TRUE(host->HasUserAuthorizedPermission(kReadPhoneState));
  EXPECT_EQ(host->getImei(0), "861234567890123");
  EXPECT_EQ(host->getDeviceId(1), "861234567890124");
  EXPECT_EQ(host->getMeid(0), "");
  EXPECT_EQ(host->getMeid(1), "A1000049EC5C7F");
  EXPECT_EQ(host->getImei(2), "");
}

TEST_F(HostStandInTest, APlayerWhoDeniesThePermissionNeverGrantsIt) {
  // The two rounds deny in different ways: first the setting is false, then the setting is true
  // but the script refuses the request. Thirty frames leave ample time for a grant that should not
  // come.
  for (bool viaScript : {false, true}) {
    SCOPED_TRACE(viaScript);
    // Destroyed before its successor is made. Assigning directly would construct the new host
    // while the old one is still alive, and both would claim to be the current one.
    host.reset();
    HostSettings s;
    s.phoneStatePermission = viaScript;
    host = std::make_unique<HostStandIn>(s);
    if (viaScript) host->Script("RequestUserPermission").Refuse();
    host->RequestUserPermission(kReadPhoneState);
    Frames(30);
    EXPECT_FALSE(host->HasUserAuthorizedPermission(kReadPhoneState));
  }
}

// Keys left out keep their defaults, here the parent channel and the answer delay, and unknown
// keys are ignored. A value of the wrong type throws with the key's name in the message, and so
// does a list of three IMEIs, since there are two slots.
TEST(HostSettingsReader, ReadsTheHostObjectOverTheDefaults) {
  auto s = ReadHostSettings(nlohmann::json::parse(R"({
    "channel": "1002", "sdkLevel": 28, "imei": ["111", "222"], "phoneStatePermission": false,
    "deviceSecret": "k", "unknownKey": 1 })"));
  EXPECT_EQ(s.channel, "1002");
  EXPECT_EQ(s.parentChannel, "1");
  EXPECT_EQ(s.sdkLevel, 28);
  EXPECT_EQ(s.imei[1], "222");
  EXPECT_FALSE(s.phoneStatePermission);
  EXPECT_EQ(s.deviceSecret, "k");
  EXPECT_EQ(s.answerDelayFrames, 1);
  try {
    ReadHostSettings(nlohmann::json::parse(R"({"sdkLevel": "thirty"})"));
    FAIL() << "a text for a number must not read";
  } catch (const std::invalid_argument& e) {
    EXPECT_NE(std::string(e.what()).find("sdkLevel"), std::string::npos);
  }
  EXPECT_THROW(ReadHostSettings(nlohmann::json::parse(R"({"imei": ["1","2","3"]})")),
               std::invalid_argument);
}

TEST(HostSettingsReader, TheShippedClientSettingsRead) {
  std::string text;
  ASSERT_TRUE(ReadFileText(IDLEFARM_TEST_DATA "/../../config/client.json", text));
  auto config = nlohmann::json::parse(text);
  // Must stop the test here: looking up a missing key in a JSON object that is not const would
  // insert a null instead of failing.
  ASSERT_TRUE(config.contains("host"));
  HostSettings s = ReadHostSettings(config["host"]);
  EXPECT_EQ(s.channel, "1001");
  EXPECT_EQ(s.parentChannel, "1");
  EXPECT_EQ(s.sdkLevel, 30);
  EXPECT_FALSE(s.deviceSecret.empty());
  // The fallback of 0 makes a missing timeout fail this check as well as a zero one.
  EXPECT_GT(config.value("httpTimeoutSeconds", 0.0), 0.0);
}

}  // namespace
}  // namespace platform
