// Protected requests signed by the host, and the endpoint wrappers.
#include <gtest/gtest.h>

#include "data/records/Requests.h"
#include "data/records/RewardReplies.h"
#include "net/NetFixture.h"
#include "net/RevData.h"
#include "net/UserCustom.h"
#include "platform/engine/GameObject.h"
#include "platform/host/RiskToken.h"

using namespace game;
using platform::HttpMethod;

namespace net_test {
namespace {

// With aliyun_protected_open at 1 and a host installed, a Get whose last argument is true is held
// until the host answers vmpSign. The tests step through that wait frame by frame, with an empty
// success reply ready for posts under kBase.
class ProtectedRequestTest : public NetTest {
 protected:
  void SetUp() override {
    NetTest::SetUp();
    Host();
    Global::Inst()->gameConfig.aliyun_protected_open = 1;
    check = SAccount::Inst().rewardVideoCheck;
    // Requests are recorded under the bare address, so the query of the table entry is cut off
    // before comparing.
    address = check.substr(0, check.find('?'));
    net.OnPrefix(HttpMethod::Post, kBase).Reply(200, R"({"code":"0","data":{}})");
  }
  // The table entry ends in its verifyinfo member, so adding {}&Type=SignIn gives the body
  // {"verifyinfo":{},"Type":"SignIn"}. The callback writes through calls, which must outlive the
  // frames the test runs.
  void SendCheck(const std::string& type, int* calls) {
    HttpManager::Inst()->Get(
        check + "{}&Type=" + type, false, [calls](const HttpCallBackArgs&) { ++*calls; }, true);
  }
  static std::string Body(const platform::ScriptedTransport::RecordedRequest& r) {
    return r.form.at(0).value;
  }
  std::string check, address;
};

TEST_F(ProtectedRequestTest, WaitsForTheHostsTokenAndCarriesIt) {
  int calls = 0;
  SendCheck("SignIn", &calls);
  EXPECT_TRUE(net.requests().empty());
  ASSERT_EQ(host->CountOf("vmpSign"), 1u);
  ASSERT_TRUE(RevData::Inst() && RevData::Inst()->IsWaiting());
  // Another request meanwhile replaces the current key; the waiting one keeps its own.
  HttpManager::Inst()->Get(SAccount::Inst().share + "{}", false, nullptr);
  Frames(3);
  auto sent = net.RequestsTo(address);
  ASSERT_EQ(sent.size(), 1u);
  // Finds the text handed to the host. It must be body= plus the encrypted form value exactly as
  // posted, since a body encrypted again after signing would no longer match its token.
  std::string signedBytes;
  for (const auto& call : host->calls())
    if (call.name == "vmpSign") signedBytes = call.args.at(0);
  EXPECT_EQ(signedBytes, "body=" + Body(sent[0]));
  EXPECT_EQ(Header(sent[0], "wToken"), platform::HmacSha256Hex("test-device-secret", signedBytes));
  EXPECT_EQ(SAccount::aliWtoken, Header(sent[0], "wToken"));
  // The Share request made a new key while this one waited, so the text reads back correctly only
  // if the body travels with the key it was encrypted under.
  EXPECT_EQ(BodyJson(sent[0]), R"({"verifyinfo":{},"Type":"SignIn"})");
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(RevData::Inst()->IsWaiting());
}

// There is room for one waiting request: the second call takes the place of the first, whose
// callback then never runs.
TEST_F(ProtectedRequestTest, ASecondRequestBeforeTheTokenReplacesTheFirst) {
  int first = 0, second = 0;
  SendCheck("SignIn", &first);
  SendCheck("LuckyWheel", &second);
  Frames(5);
  auto sent = net.RequestsTo(address);
  ASSERT_EQ(sent.size(), 1u);  // posted once, though two tokens came
  EXPECT_EQ(BodyJson(sent[0]), R"({"verifyinfo":{},"Type":"LuckyWheel"})");
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
}

// The protection switch is on here too, so the last argument alone keeps the request off the token
// path. No frame runs before the check, which shows that Get posts it directly.
TEST_F(ProtectedRequestTest, ARequestWithoutTheRiskHeaderGoesOutAtOnce) {
  HttpManager::Inst()->Get(check + "{}&Type=SignIn", false, nullptr, false);
  EXPECT_EQ(net.RequestsTo(address).size(), 1u);
  EXPECT_EQ(host->CountOf("vmpSign"), 0u);
}

TEST_F(ProtectedRequestTest, ATokenThatNeverComesLeavesTheRequestUnsent) {
  // With no answer from the host there is no fallback within the 50 frames: the request is neither
  // posted unsigned nor reported to its callback.
  host->Script("vmpSign").NoAnswer();
  int calls = 0;
  SendCheck("SignIn", &calls);
  Frames(50);
  EXPECT_TRUE(net.RequestsTo(address).empty());
  EXPECT_EQ(calls, 0);
}

class RequestWebTest : public NetTest {
 protected:
  void SetUp() override {
    NetTest::SetUp();
    SignIn();
    verify = UserCustom::GetUser_TokenID();
  }
  void Reply(const std::string& endpoint, const std::string& reply) {
    net.On(HttpMethod::Post, endpoint.substr(0, endpoint.find('?'))).Reply(200, reply);
  }
  std::string verify;
};

TEST_F(RequestWebTest, RecordSendsTheEventNameAndHandlesTheReplyByKind) {
  // One reply serves all four cases and holds both the ad permissions and a status with its
  // pop-up, so the event type alone decides which part is used.
  Reply(SAccount::Inst().record,
        R"({"code":"0","data":{"InterStatus":1,"BannerStatus":1,"status":8,
            "popUpContent":{"title":"t","content":"c"}}})");
  auto& user = Global::Inst()->userData.sUserData;
  struct Case {
    sEventType type;
    const char* name;
    bool videoId;
    bool statusCheck;
    bool permissions;
  };
  const Case cases[] = {
      {sEventType::OnRewardAdClick, "OnRewardAdClick", true, true, false},
      {sEventType::OnBannerAdShow, "OnBannerAdShow", false, false, true},
      {sEventType::OnInterAdClick, "OnInterAdClick", false, false, true},
      {sEventType::CheckJBP, "CheckJBP", false, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    net.ClearRequests();
    // Results would carry over between cases: the banner case sets both permissions to 1, and
    // CheckJBP, which expects them unset, would then fail.
    feedback.checks.clear();
    user.InterStatus = user.BannerStatus = 0;
    RequestWeb::Record(c.type, "945000001");
    Frames(2);
    ASSERT_EQ(net.requests().size(), 1u);
    auto request = ParseRecord<RecordRequest>(BodyJson(net.requests()[0]));
    EXPECT_EQ(request.Type, c.name);
    // The id is passed to Record for each type, but only OnRewardAdClick puts it in the body; for
    // the others the member is absent, not empty.
    EXPECT_EQ(request.VideoID.has_value(), c.videoId);
    EXPECT_EQ(request.VideoID.value_or(""), c.videoId ? "945000001" : "");
    EXPECT_EQ(feedback.checks.size(), c.statusCheck ? 1u : 0u);
    EXPECT_EQ(user.InterStatus == 1 && user.BannerStatus == 1, c.permissions);
  }
}

TEST_F(RequestWebTest, TheRefreshChecksStopAtTheFirstBlockingStatus) {
  const std::string content = R"({"title":"t","content":"c"})";
  auto reply = [&](int status, int logout, int common) {
    return R"({"code":"0","data":{"status":)" + std::to_string(status) + R"(,"popUpContent":)" +
           content + R"(,"allowLoginStatus":)" + std::to_string(logout) +
           R"(,"allowLoginContent":)" + content + R"(,"popCommonStatus":)" +
           std::to_string(common) + R"(,"popCommonContent":)" + content + "}}";
  };
  bool guideOver = true;
  NetHooks::Get().isGuideOver = [&] { return guideOver; };
  struct Case {
    int status, logout, common, valid;
    bool guide;
    std::vector<std::string> checks;
  };
  // A name is listed when its check was called, whether or not it blocked, so status 0 still gives
  // user. Rows two and four send the same reply: with Valid 0 the allowLoginStatus of 0 ends the
  // run at logout, with Valid 1 that check is passed over and common is reached.
  const Case cases[] = {
      {7, 1, 1, 0, true, {"user"}},                      // blocked: nothing more
      {0, 0, 1, 0, true, {"user", "logout"}},            // logged out
      {0, 1, 1, 0, true, {"user", "logout", "common"}},  // all three
      {0, 0, 1, 1, true, {"user", "common"}},            // a valid account skips the log-out
      {0, 1, 1, 0, false, {"user", "logout"}},           // no notices during the guide
  };
  for (const auto& c : cases) {
    feedback.checks.clear();
    guideOver = c.guide;
    Global::Inst()->userData.sUserData.Valid = c.valid;
    Reply(SAccount::Inst().refreshOnlineTime, reply(c.status, c.logout, c.common));
    RequestWeb::RequestRefreshTime();
    Frames(2);
    std::vector<std::string> names;
    for (auto& [name, status] : feedback.checks) names.push_back(name);
    EXPECT_EQ(names, c.checks) << c.status << " " << c.logout << " " << c.valid;
  }
}

TEST_F(RequestWebTest, TheVideoAnnouncementKeepsTheKeyAndTheInviteStoresTheShareAddress) {
  Reply(SAccount::Inst().rewardVideoFirst, R"({"code":"0","data":{"skey":"one-time"}})");
  // The code is the number 0 here and a text in the reply above; both forms must count as success.
  Reply(SAccount::Inst().share, R"({"code":0,"data":{"Url":"http://h/invite/42"}})");
  RequestWeb::RewardVideoFirst("ad-key-1");
  RequestWeb::RequestInvite();
  Frames(2);
  EXPECT_EQ(RequestWeb::skey, "one-time");
  EXPECT_EQ(ClientUserAndToken::ShareUrl(), "http://h/invite/42");
  auto announce = ParseRecord<RewardVideoFirstRequest>(BodyJson(net.requests()[0]));
  EXPECT_EQ(announce.adId, "ad-key-1");
}

TEST_F(RequestWebTest, TheGuideAndSaveRequestsCarryTheirMembers) {
  // RequestGameGuide2000 takes its key and video id from the client settings, not from arguments,
  // so they must be in place before the call. The one videoSign value is sent as both Key and
  // sign.
  ClientSettings::Set("videoSign", "0123456789abcdef0123456789abcdef");
  ClientSettings::Set("guideVideoId", "945700001");
  net.OnPrefix(HttpMethod::Post, kBase).Reply(200, R"({"code":"0","data":{"Red":1500}})");
  int red = 0;
  RequestWeb::RequestGameGuide2000([&](const HttpCallBackArgs& args) {
    red = args.Json2TFirst<RequestGameGuide2000Back>()->Red;
  });
  RequestWeb::RequsetSave("ABCDEF0123", nullptr);
  Frames(2);
  ASSERT_EQ(net.requests().size(), 2u);
  EXPECT_EQ(red, 1500);
  auto guide = ParseRecord<GameGuideRequest>(BodyJson(net.requests()[0]));
  EXPECT_EQ(guide.Key, "0123456789abcdef0123456789abcdef");
  EXPECT_EQ(guide.sign, guide.Key);
  EXPECT_EQ(guide.VideoID, "945700001");
  EXPECT_EQ(guide.Type, "GameGuide");
  EXPECT_EQ(guide.Time, "1700000000");
  // The guide request carries the time in its own Time member and leaves it out of verifyinfo,
  // while the save request carries it inside verifyinfo as GameTime.
  EXPECT_FALSE(guide.verifyinfo.GameTime);
  auto save = ParseRecord<SaveRequest>(BodyJson(net.requests()[1]));
  EXPECT_EQ(save.data, "ABCDEF0123");
  EXPECT_EQ(save.verifyinfo.GameTime, "1700000000");
  EXPECT_EQ(save.verifyinfo.UserID, "42");
}

}  // namespace
}  // namespace net_test
