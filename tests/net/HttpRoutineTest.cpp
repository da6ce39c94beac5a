// The request routine: headers, reply envelope, business errors, retry policy and pooling.
#include <gtest/gtest.h>

#include "data/records/AccountReplies.h"
#include "data/records/RewardReplies.h"
#include "data/records/UserInfoSheet.h"
#include "net/HttpManager.h"
#include "net/NetFeedback.h"
#include "net/NetFixture.h"
#include "platform/engine/Time.h"

using namespace game;
using platform::HttpMethod;

namespace net_test {
namespace {

class HttpRoutineTest : public NetTest {
 protected:
  void SetUp() override {
    NetTest::SetUp();
    share = SAccount::Inst().share;
    address = share.substr(0, share.find('?'));
  }
  // A server request with a callback that counts and keeps what it saw.
  void Send(bool needHead = false) {
    HttpManager::Inst()->Get(
        share + "{}", false,
        [this](const HttpCallBackArgs& args) {
          ++calls;
          seen = args;
          seenArgs = &args;
        },
        needHead);
  }
  std::string share, address;
  int calls = 0;
  HttpCallBackArgs seen;
  const HttpCallBackArgs* seenArgs = nullptr;
};

TEST_F(HttpRoutineTest, HeadersCarryTheKeyTheDigestAndTheRiskTokenInOrder) {
  struct Case {
    const char* name;
    std::string userId, tokenId, riskToken;
    bool needHead;
    std::vector<std::string> headers;
  };
  const Case cases[] = {
      {"signed in, token held, asked for",
       "42",
       "tok0123456789",
       "rt",
       true,
       {"key", "authorization", "wToken"}},
      {"not asked for the risk header",
       "42",
       "tok0123456789",
       "rt",
       false,
       {"key", "authorization"}},
      {"asked for, but no token held", "42", "tok0123456789", "", true, {"key", "authorization"}},
      {"no stored user id", "", "tok0123456789", "rt", true, {"key", "wToken"}},
  };
  net.On(HttpMethod::Post, address).Reply(200, R"({"code":"0","msg":""})");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    net.ClearRequests();
    SignIn(c.userId, c.tokenId);
    SAccount::aliWtoken = c.riskToken;
    Send(c.needHead);
    ASSERT_EQ(net.requests().size(), 1u);
    const auto& r = net.requests()[0];
    std::vector<std::string> names;
    for (auto& h : r.headers) names.push_back(h.name);
    EXPECT_EQ(names, c.headers);
    EXPECT_EQ(Header(r, "key"), Global::HttpDESKEY);
    if (!c.userId.empty()) {
      EXPECT_EQ(Header(r, "authorization"), Encrypt::Md5(c.userId + "tok01234"));
    }
    if (!c.riskToken.empty() && c.needHead) {
      EXPECT_EQ(Header(r, "wToken"), c.riskToken);
    }
    // A generous limit, so a dead server cannot hold a routine for ever.
    EXPECT_EQ(r.timeoutSeconds, 30);
    Frames(2);
  }
}

TEST_F(HttpRoutineTest, ATokenShorterThanEightCharactersIsDigestedWhole) {
  SignIn("42", "abc");
  Send();
  ASSERT_EQ(net.requests().size(), 1u);
  EXPECT_EQ(Header(net.requests()[0], "authorization"), Encrypt::Md5("42abc"));
}

TEST_F(HttpRoutineTest, ASuccessfulReplyReachesTheCallbackWithItsDataMember) {
  const std::string reply =
      R"({"code":"0","msg":" ok ","data":{"skey":"s-1","unknown":[1,2]},"extra":true})";
  net.On(HttpMethod::Post, address).Reply(200, reply);
  Send();
  Frames(1);
  ASSERT_EQ(calls, 1);
  EXPECT_EQ(seen.Value, reply);
  EXPECT_EQ(seen.ValueFirst, R"({"skey":"s-1","unknown":[1,2]})");
  EXPECT_EQ(seen.HasDataErrorMsg, "返回无误");
  EXPECT_EQ(seen.dataCode, "0");
  EXPECT_FALSE(seen.HasDataError || seen.HasError);
  EXPECT_EQ(std::string(seen.Data.begin(), seen.Data.end()), reply);
  auto first = seen.Json2TFirst<RewardVideoFirst>();
  ASSERT_TRUE(first);
  EXPECT_EQ(first->skey, "s-1");  // the member it does not know is ignored
  // The wrapper is the routine's own: its bytes are gone once the callback has returned.
  ASSERT_NE(seenArgs, nullptr);
  EXPECT_TRUE(seenArgs->Data.empty());
  Frames(5);
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(feedback.tips.empty());
}

TEST_F(HttpRoutineTest, TheCodeIsReadLenientlyAndMissingMembersKeepTheirDefaults) {
  struct Case {
    const char* reply;
    bool hasData;
  };
  const Case cases[] = {
      {R"({"code":0,"msg":"","data":{"UserID":"7"}})", true},  // a number counts as "0"
      {R"({"code":"0","data":{"UserID":"7","Surprise":{}}})", true},
      {R"({"code":"0","msg":"no data"})", false},
      {R"({"code":"0","data":null})", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reply);
    calls = 0;
    net.On(HttpMethod::Post, address).Reply(200, c.reply);
    Send();
    Frames(1);
    ASSERT_EQ(calls, 1);
    EXPECT_EQ(seen.dataCode, "0");
    auto sheet = seen.Json2TFirst<UserInfoSheet>();
    if (!c.hasData) {
      EXPECT_EQ(seen.ValueFirst, "");
      EXPECT_FALSE(sheet);
      continue;
    }
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->UserID, "7");
    EXPECT_EQ(sheet->RewardRedCount, 0);
    EXPECT_FALSE(sheet->popUpContent);
  }
}

TEST_F(HttpRoutineTest, BusinessErrorsAreShownAsTrimmedTipsAndNeverCalledBack) {
  struct Case {
    const char* reply;
    const char* tip;
  };
  const Case cases[] = {
      {R"({"code":"1","msg":"  余额不足 \t"})", "余额不足"},
      {R"({"code":2,"msg":"\u3000登录已失效\u3000","data":{}})", "登录已失效"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reply);
    feedback.tips.clear();
    net.On(HttpMethod::Post, address).Reply(200, c.reply);
    Send();
    Frames(3);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(feedback.tips, std::vector<std::string>{c.tip});
  }
  EXPECT_EQ(IdleRoutines(), 1u);  // the routine went back to the pool all the same
}

TEST_F(HttpRoutineTest, ACallerMayHearOfARefusalAfterItsTip) {
  std::vector<std::string> refused;
  auto send = [&] {
    HttpManager::Inst()->Get(
        share + "{}", false, [this](const HttpCallBackArgs&) { ++calls; }, false,
        [&](const HttpCallBackArgs& args) {
          EXPECT_EQ(feedback.tips.size(), 1u);  // the tip comes first
          refused.push_back(args.dataCode);
        });
  };
  net.On(HttpMethod::Post, address).Reply(200, R"({"code":"1001","msg":"登录已失效"})");
  send();
  Frames(3);
  EXPECT_EQ(refused, std::vector<std::string>{"1001"});
  EXPECT_EQ(calls, 0);
  // A granted request does not hear of it, and a pooled routine forgets the last listener.
  feedback.tips.clear();
  net.On(HttpMethod::Post, address).Reply(200, R"({"code":"0","data":{}})");
  send();
  Frames(3);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(refused.size(), 1u);
  feedback.tips.clear();
  net.On(HttpMethod::Post, address).Reply(200, R"({"code":"7","msg":"x"})");
  Send();  // no listener this time
  Frames(3);
  EXPECT_EQ(refused.size(), 1u);
}

TEST_F(HttpRoutineTest, AReplyThatIsNoEnvelopeIsATransportFailure) {
  HttpManager::Inst()->SetRetry(1);
  const std::string deep = R"({"code":"0","data":)" + std::string(200000, '[') +
                           std::string(200000, ']') + "}";  // would overflow the stack
  const std::string huge = R"({"code":"0","msg":")" + std::string(2 << 20, 'x') + "\"}";
  std::string wide = R"({"code":"0","data":{)";  // half a minute to parse in member order
  for (int i = 0; i < 60000; ++i) wide += (i ? ",\"k" : "\"k") + std::to_string(i) + "\":1";
  wide += "}}";
  for (const std::string& reply :
       {std::string("<html>busy</html>"), std::string("[]"), std::string(R"({"msg":"no code"})"),
        std::string(), std::string(R"({"code":null})"), std::string(R"({"code":true})"),
        std::string(R"({"code":"0","data":1e400})"), deep, huge, wide}) {
    SCOPED_TRACE(reply.substr(0, 40));
    net.ClearRequests();
    net.On(HttpMethod::Post, address).Reply(200, reply);
    Send();
    Frames(10);
    EXPECT_EQ(net.requests().size(), 2u);  // sent again, like a failed request
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(feedback.tips.empty());
  }
}

// A reply the callback cannot read its record from (no "data", null, a member of the wrong
// type) is a failed request for the player: a tip, and the caller's way on.
TEST_F(HttpRoutineTest, AReplyTheCallbackCannotReadShowsATipAndTakesTheFailurePath) {
  int refused = 0;
  auto send = [&] {
    HttpManager::Inst()->Get(
        share + "{}", false,
        [this](const HttpCallBackArgs& args) {
          ++calls;
          (void)args.Json2TFirst<InviteUrl>();
        },
        false, [&](const HttpCallBackArgs&) { ++refused; });
  };
  for (const char* reply :
       {R"({"code":"0"})", R"({"code":"0","data":null})", R"({"code":"0","data":{"Url":5}})",
        R"({"code":"0","data":[1]})", R"({"code":"0","data":{"Url":{"a":1e300}}})"}) {
    SCOPED_TRACE(reply);
    feedback.tips.clear();
    refused = calls = 0;
    net.On(HttpMethod::Post, address).Reply(200, reply);
    send();
    Frames(3);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(feedback.tips, std::vector<std::string>{NetFeedback::kUnreadableReplyTip});
    EXPECT_EQ(refused, 1);
    EXPECT_EQ(net.requests().size(), 1u);  // not sent again: the server did answer
    net.ClearRequests();
  }
  // A reply that reads is not a failure, and the next request of the pooled routine starts
  // clean.
  feedback.tips.clear();
  refused = 0;
  net.On(HttpMethod::Post, address).Reply(200, R"({"code":"0","data":{"Url":"https://a"}})");
  send();
  Frames(3);
  EXPECT_TRUE(feedback.tips.empty());
  EXPECT_EQ(refused, 0);
}

TEST_F(HttpRoutineTest, ARequestThatFailsForGoodTakesTheFailurePath) {
  int refused = 0;
  net.On(HttpMethod::Post, address).NetworkError("Connection refused");
  HttpManager::Inst()->SetRetry(1);
  HttpManager::Inst()->Get(
      share + "{}", false, [this](const HttpCallBackArgs&) { ++calls; }, false,
      [&](const HttpCallBackArgs& args) {
        ++refused;
        EXPECT_TRUE(args.HasError);
      });
  Frames(20, 0.5f);  // the last failure waits out the interval first
  EXPECT_EQ(net.requests().size(), 2u);
  EXPECT_EQ(refused, 1);
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(feedback.tips.empty());
}

// During the boot the player has no screen to wait on: each failed attempt opens the
// no-network notice, and the answer closes it.
TEST_F(HttpRoutineTest, DuringTheBootEachFailedAttemptOpensTheNoNetworkNotice) {
  HttpManager::Inst()->SetRetry(99);
  HttpManager::Inst()->SetRetryInterval(5);
  HttpManager::Inst()->SetNoticeOnFailure(true);
  net.On(HttpMethod::Post, address)
      .NetworkError("Operation timed out")
      .Reply(200, "garbage")
      .Reply(200, R"({"code":"0","data":{}})");
  Send();
  Frames(30, 0.5f);
  EXPECT_EQ(net.requests().size(), 3u);
  EXPECT_EQ(feedback.noNetViews, 2);
  EXPECT_EQ(feedback.noNetHides, 1);
  EXPECT_EQ(calls, 1);
  // Past the boot, failures are silent again.
  HttpManager::Inst()->SetNoticeOnFailure(false);
  HttpManager::Inst()->SetRetry(1);
  net.On(HttpMethod::Post, address).NetworkError("Connection refused");
  Send();
  Frames(5);
  EXPECT_EQ(feedback.noNetViews, 2);
}

TEST_F(HttpRoutineTest, RetriesFollowTheSharedBudgetAndInterval) {
  struct Case {
    int budget;
    size_t sends;
  };
  const float dt = 0.5f;  // the interval of 5 s is 10 frames
  for (const Case c : {Case{1, 2}, Case{99, 100}, Case{-1, 1}, Case{0, 1}}) {
    SCOPED_TRACE(c.budget);
    net.ClearRequests();
    net.On(HttpMethod::Post, address).NetworkError("Connection refused");
    HttpManager::Inst()->SetRetry(c.budget);
    HttpManager::Inst()->SetRetryInterval(5);
    Send();
    Frames(1200, dt);
    const auto& sent = net.requests();
    ASSERT_EQ(sent.size(), c.sends);
    for (size_t i = 1; i < sent.size(); ++i) {
      // The first re-send follows the failure at once; every further one waits the interval.
      const int expected = i == 1 ? 1 : 1 + 10;
      EXPECT_EQ(sent[i].frame - sent[i - 1].frame, expected) << "send " << i;
      EXPECT_EQ(Header(sent[i], "key"), Header(sent[0], "key"));  // the same body and key
      EXPECT_EQ(sent[i].form, sent[0].form);
    }
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(feedback.tips.empty());  // failures end silently
    EXPECT_EQ(IdleRoutines(), 1u);
  }
}

TEST_F(HttpRoutineTest, TheBudgetIsReadWhenAFailureHappens) {
  net.On(HttpMethod::Post, address).NetworkError("Connection refused");
  HttpManager::Inst()->SetRetry(99);
  HttpManager::Inst()->SetRetryInterval(5);
  Send();
  Frames(12, 0.5f);  // the first send, the immediate re-send and the second re-send
  ASSERT_EQ(net.requests().size(), 3u);
  HttpManager::Inst()->SetRetry(-1);  // as a rewarded-video check does meanwhile
  Frames(100, 0.5f);
  EXPECT_EQ(net.requests().size(), 3u);
}

TEST_F(HttpRoutineTest, AFinal405RestoresTheBudgetFromTheGlobalSetting) {
  Global::Inst()->Retry = 3;
  for (auto [status, restored] : {std::pair{405L, 3}, std::pair{500L, 0}}) {
    SCOPED_TRACE(status);
    HttpManager::Inst()->SetRetry(0);
    net.On(HttpMethod::Post, address).Reply(status, "{}");
    Send();
    Frames(3);
    EXPECT_EQ(HttpManager::Inst()->Retry(), restored);
  }
}

TEST_F(HttpRoutineTest, RoutinesComeFromThePoolAndGoBack) {
  net.On(HttpMethod::Post, address).Reply(200, R"({"code":"0"})").After(2);
  Send();
  Send();  // two in flight: two routines
  EXPECT_EQ(IdleRoutines(), 0u);
  Frames(3);
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(IdleRoutines(), 2u);
  for (int i = 0; i < 5; ++i) {
    Send();
    Frames(3);
  }
  EXPECT_EQ(calls, 7);
  EXPECT_EQ(IdleRoutines(), 2u);  // a steady stream reuses them
}

TEST_F(HttpRoutineTest, ThePoolKeepsThreeIdleRoutinesWhenReleased) {
  net.On(HttpMethod::Post, address).Reply(200, R"({"code":"0"})");
  for (int i = 0; i < 5; ++i) Send();
  Frames(2);
  EXPECT_EQ(IdleRoutines(), 5u);
  PoolManager::Inst()->ReleaseClassObjectPool();
  EXPECT_EQ(IdleRoutines(), 3u);
}

TEST_F(HttpRoutineTest, ACallbackThatThrowsStillReturnsTheRoutine) {
  net.On(HttpMethod::Post, address).Reply(200, R"({"code":"0"})");
  HttpManager::Inst()->Get(share + "{}", false,
                           [](const HttpCallBackArgs&) { throw std::runtime_error("boom"); });
  Frames(2);
  EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "boom"));
  EXPECT_EQ(IdleRoutines(), 1u);
}

TEST_F(HttpRoutineTest, ABusyRoutineIgnoresASecondPost) {
  net.On(HttpMethod::Post, address).Reply(200, R"({"code":"0"})").After(2);
  auto routine = PoolManager::Inst()->DequeueClassObject<HttpRoutine>();
  routine->Init(HttpManager::Inst());
  routine->Post(address, {{"body", "A"}}, nullptr, false, "k1234567");
  routine->Post(address, {{"body", "B"}}, nullptr, false, "k7654321");
  EXPECT_TRUE(routine->IsBusy());
  Frames(4);
  ASSERT_EQ(net.requests().size(), 1u);
  EXPECT_EQ(net.requests()[0].form[0].value, "A");
  EXPECT_FALSE(routine->IsBusy());
  EXPECT_EQ(routine->m_CurrRetry, 0);
  EXPECT_EQ(routine->m_Url, "");
}

}  // namespace
}  // namespace net_test

namespace net_test {
namespace {

// What a callback holds is released once, when the routine is done with it — neither early
// nor twice — whether the request succeeds, fails for good, or the callback sends another.
TEST_F(HttpRoutineTest, ACallbacksCapturesLiveUntilItRanAndAreReleasedOnce) {
  net.OnPrefix(HttpMethod::Post, kBase).Reply(200, R"({"code":"0","data":{}})");
  auto held = std::make_shared<int>(7);
  int ran = 0;
  HttpManager::Inst()->Get(
      SAccount::Inst().share + "{}", false, [held, &ran](const HttpCallBackArgs&) {
        ++ran;
        EXPECT_EQ(*held, 7);
        // A request sent from inside a callback gets its own routine and its own callback.
        HttpManager::Inst()->Get(SAccount::Inst().share + "{}", false,
                                 [held, &ran](const HttpCallBackArgs&) { ran += 10; });
      });
  EXPECT_EQ(held.use_count(), 2);
  Frames(6);
  EXPECT_EQ(ran, 11);
  EXPECT_EQ(held.use_count(), 1);
}

}  // namespace
}  // namespace net_test
