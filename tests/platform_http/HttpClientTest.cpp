// The HTTP client's contract, driven through the scripted transport: completions in later
// frames, request recording, errors, routines, abort, downloads, images and time limits.
#include "platform/http/HttpClient.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Time.h"
#include "platform/http/ScriptedTransport.h"
#include "platform/image/Png.h"
#include "support/EngineFixture.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

const std::string kBase = "http://127.0.0.1:9666/";

// These tests need no network and no real waiting: `net` plays back scripted replies counted in
// engine frames, so exact frame numbers can be checked. A test scripts routes on `net`, sends
// through `http`, then calls `Frames` to let replies arrive. `net` also records what was sent.
class HttpClientTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    http = std::make_unique<HttpClient>(net);
  }
  void TearDown() override {
    // The client goes while the engine still exists, because it has a frame hook to remove.
    http.reset();
    EngineTest::TearDown();
  }
  // The read's success flag is dropped, so callers compare with known, non-empty text, where an
  // unreadable file shows up as a mismatch.
  std::string ReadFile(const std::string& path) {
    std::string text;
    ReadFileText(path, text);
    return text;
  }

  // Declared before `http`, which refers to it, so that it is destroyed after the client.
  ScriptedTransport net;
  std::unique_ptr<HttpClient> http;
};

TEST_F(HttpClientTest, RepliesArriveInTheFrameTheirDelaySays) {
  for (int delay : {0, 1, 4}) {
    SCOPED_TRACE(delay);
    // Each pass scripts the same route again, and the new delay has to take over from the previous
    // one for the timing below to hold.
    net.On(HttpMethod::Get, kBase + "hello").Reply(200, "hi").After(delay);
    const int sentAt = Time::frameCount();
    int calls = 0, calledAt = -1;
    HttpOperation op = http->GetText(kBase + "hello").OnCompleted([&](const HttpResponse& r) {
      ++calls;
      calledAt = Time::frameCount();
      EXPECT_EQ(r.text, "hi");
    });
    EXPECT_FALSE(op.isDone());  // never inside the call that sent it
    Frames(delay);
    EXPECT_FALSE(op.isDone());
    Frames(1);
    ASSERT_TRUE(op.isDone());
    EXPECT_TRUE(op.response().ok());
    EXPECT_EQ(op.responseCode(), 200);
    EXPECT_EQ(op.error(), "");
    // A delay of n leaves n full frames pending and completes in the one after. With delay 4,
    // frames 1 to 4 pass and the callback runs in frame `sentAt + 5`.
    EXPECT_EQ(calledAt, sentAt + delay + 1);
    // Extra frames after completion would expose a callback that runs twice.
    Frames(3);
    EXPECT_EQ(calls, 1);
  }
}

TEST_F(HttpClientTest, EveryRequestIsRecordedWithHeadersAndFieldsInOrder) {
  net.On(HttpMethod::Post, kBase + "data/Save").Reply(200, "{}");
  http->Post(kBase + "data/Save", {{"body", "A1 B2&C=é"}, {"n", "2"}},
             {{"key", "Ab3dE6gH"}, {"authorization", "d41d8cd9"}, {"wToken", "t0k"}});
  // Both returned operations are dropped and no frame runs before the checks: the transport
  // records a request when it is sent, not when it is answered.
  http->GetText(kBase + "config?x=1", {{"Accept", "text/plain"}});

  ASSERT_EQ(net.requests().size(), 2u);
  const auto& post = net.requests()[0];
  EXPECT_EQ(post.method, HttpMethod::Post);
  EXPECT_EQ(post.url, kBase + "data/Save");
  EXPECT_EQ(post.headers,
            (std::vector<HttpHeader>{
                {"key", "Ab3dE6gH"}, {"authorization", "d41d8cd9"}, {"wToken", "t0k"}}));
  EXPECT_EQ(post.form, (std::vector<HttpFormField>{{"body", "A1 B2&C=é"}, {"n", "2"}}));
  EXPECT_EQ(post.body, "body=A1%20B2%26C%3D%C3%A9&n=2");
  EXPECT_EQ(post.timeoutSeconds, 30);  // the client's default
  EXPECT_EQ(post.frame, Time::frameCount());
  const auto& get = net.requests()[1];
  EXPECT_EQ(get.method, HttpMethod::Get);
  EXPECT_EQ(get.body, "");
  // The recorded URL is `config?x=1`, so `RequestsTo` has to find it without its query.
  EXPECT_EQ(net.RequestsTo(kBase + "config").size(), 1u);
}

TEST_F(HttpClientTest, HttpAndNetworkErrorsFinishWithAnErrorText) {
  struct Case {
    const char* path;
    HttpResult result;
    long code;
    const char* error;
    const char* text;
  };
  net.On(HttpMethod::Get, kBase + "missing").Reply(404, "no such page");
  net.On(HttpMethod::Get, kBase + "method").Reply(405);
  // The longest delay in the table is 2, so this case ends in the third frame, which is why
  // `Frames(3)` below is enough for every row.
  net.On(HttpMethod::Get, kBase + "down").NetworkError("Connection refused").After(2);
  const Case cases[] = {
      {"missing", HttpResult::ProtocolError, 404, "HTTP/1.1 404 Not Found", "no such page"},
      {"method", HttpResult::ProtocolError, 405, "HTTP/1.1 405 Method Not Allowed", ""},
      {"down", HttpResult::ConnectionError, 0, "Connection refused", ""},
      {"unscripted", HttpResult::ConnectionError, 0, "no scripted reply for GET", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    bool called = false;
    HttpOperation op = http->GetText(kBase + c.path).OnCompleted([&](const HttpResponse& r) {
      called = true;
      EXPECT_FALSE(r.ok());
    });
    Frames(3);
    ASSERT_TRUE(op.isDone());
    EXPECT_TRUE(called);  // failures finish like successes, with the error set
    EXPECT_EQ(op.response().result, c.result);
    EXPECT_EQ(op.responseCode(), c.code);
    // A substring match, since the full message for the unscripted case also holds the URL.
    EXPECT_NE(op.error().find(c.error), std::string::npos) << op.error();
    EXPECT_EQ(op.text(), c.text);
  }
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "no scripted reply for GET " + kBase + "unscripted"));
}

TEST_F(HttpClientTest, AServerThatDoesNotAnswerIsNamedOnceUntilItAnswersAgain) {
  net.On(HttpMethod::Get, kBase + "down").NetworkError("Connection refused");
  // `up` and `down` share scheme, host and port and differ only in path. Reachability is tracked
  // per server, so a success on one path ends the outage noted on the other.
  net.On(HttpMethod::Get, kBase + "up").Reply(200, "hi");
  net.On(HttpMethod::Get, "http://other.example:8080/x").NetworkError("Timeout was reached");
  auto get = [&](const std::string& url) {
    HttpOperation op = http->GetText(url);
    Frames(2);
    EXPECT_TRUE(op.isDone()) << url;
  };
  const std::string warning = "cannot reach http://127.0.0.1:9666: Connection refused";
  // Three failures in a row must leave a single warning, so a game that keeps retrying does not
  // flood the log.
  for (int retry = 0; retry < 3; ++retry) get(kBase + "down");
  EXPECT_EQ(log.Count(warning), 1u);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, warning));
  get("http://other.example:8080/x");  // each server is named on its own
  EXPECT_TRUE(log.Contains("cannot reach http://other.example:8080: Timeout was reached"));

  get(kBase + "up");
  EXPECT_TRUE(log.Contains(LogLevel::Log, "reached http://127.0.0.1:9666 again"));
  get(kBase + "down");  // a new outage is named again
  EXPECT_EQ(log.Count(warning), 2u);
}

TEST_F(HttpClientTest, RouteRepliesAreUsedInOrderAndTheLastRepeats) {
  // Each request uses up one reply in order: the first gets the error, the next two get "one" and
  // "two". The fourth finds the list used up and gets the last reply again.
  net.On(HttpMethod::Post, kBase + "save")
      .NetworkError("reset")
      .Reply(200, "one")
      .Reply(200, "two");
  std::vector<std::string> seen;
  for (int i = 0; i < 4; ++i) {
    HttpOperation op = http->Post(kBase + "save", {});
    Frames(1);
    seen.push_back(op.ok() ? op.text() : "error:" + op.error());
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"error:reset", "one", "two", "two"}));
}

TEST_F(HttpClientTest, ExactRoutesWinOverPrefixesAndLongerPrefixesOverShorter) {
  net.OnPrefix(HttpMethod::Get, kBase).Reply(200, "base");
  net.OnPrefix(HttpMethod::Get, kBase + "dev/").Reply(200, "dev");
  net.On(HttpMethod::Get, kBase + "dev/wx/authorize?identity=a").Reply(200, "exact");
  net.On(HttpMethod::Post, kBase + "dev/other").Reply(200, "post only");
  auto a = http->GetText(kBase + "dev/wx/authorize?identity=a");
  // This differs from the exact route only in its query. Exact routes compare the whole URL, so it
  // falls back to the longest matching prefix, `dev/`.
  auto b = http->GetText(kBase + "dev/wx/authorize?identity=b");
  auto c = http->GetText(kBase + "config");
  auto d = http->GetText(kBase + "dev/other");
  Frames(1);
  EXPECT_EQ(a.text(), "exact");
  EXPECT_EQ(b.text(), "dev");
  EXPECT_EQ(c.text(), "base");
  EXPECT_EQ(d.text(), "dev");  // the method is part of the route
}

// ---- Routines ---------------------------------------------------------------------------------

Routine PostAndKeep(HttpClient* http, std::string url, HttpResponse* out, int* resumedAt) {
  // Named lists: GCC 12 cannot build braced lists inside a co_await expression.
  std::vector<HttpFormField> form{{"body", "x"}};
  std::vector<HttpHeader> headers{{"key", "k"}};
  // The routine is suspended here across frames. `url` is a by-value parameter so the coroutine
  // keeps its own copy after the caller's temporary is gone; the pointers are not copied that way,
  // so what they point to must outlive the routine.
  HttpResponse r = co_await http->Post(url, std::move(form), std::move(headers));
  *out = r;
  *resumedAt = Time::frameCount();
}

TEST_F(HttpClientTest, ARoutineAwaitsTheResponseAndResumesInTheFrameItArrives) {
  net.On(HttpMethod::Post, kBase + "Game/RewardVideoCheck").Reply(200, R"({"code":"0"})").After(2);
  auto* host = GameObject::Create("HttpManager")->AddComponent<Component>();
  HttpResponse response;
  int resumedAt = -1;
  // The expected frame is counted from here, so the routine has to send its request inside
  // `StartCoroutine`, before its first suspension. `After(2)` then gives `sentAt + 3`.
  const int sentAt = Time::frameCount();
  host->StartCoroutine(
      PostAndKeep(http.get(), kBase + "Game/RewardVideoCheck", &response, &resumedAt));
  Frames(2);
  EXPECT_EQ(resumedAt, -1);
  Frames(1);
  EXPECT_EQ(resumedAt, sentAt + 3);
  EXPECT_TRUE(response.ok());
  EXPECT_EQ(response.text, R"({"code":"0"})");
}

// The operation is taken by value, yet the test's own handle sees the abort, so copies of an
// `HttpOperation` share one state.
Routine AwaitOperation(HttpOperation op, bool* resumed) {
  co_await op;
  *resumed = true;
}

TEST_F(HttpClientTest, EndingTheAwaitingRoutineAbortsTheRequest) {
  // `Hang` sends no reply, so if the operation ends, the destroyed routine must have ended it.
  net.On(HttpMethod::Get, kBase + "slow").Hang();
  GameObject* obj = GameObject::Create("view");
  auto* host = obj->AddComponent<Component>();
  HttpOperation op = http->GetText(kBase + "slow");
  bool resumed = false;
  host->StartCoroutine(AwaitOperation(op, &resumed));
  Frames(2);
  EXPECT_EQ(net.RunningCount(), 1u);
  Destroy(obj);
  // One frame lets the destruction take effect and end the routine along with its object.
  Frames(1);
  EXPECT_TRUE(op.isDone());
  EXPECT_EQ(op.response().result, HttpResult::Aborted);
  EXPECT_EQ(net.RunningCount(), 0u);
  EXPECT_FALSE(resumed);
}

// ---- Abort and teardown -----------------------------------------------------------------------

TEST_F(HttpClientTest, AbortEndsTheRequestAtOnceWithoutItsCallback) {
  // Due in the sixth frame. The abort comes after two, and the ten frames that follow run well
  // past the due time, so a reply still queued would reach the callback.
  net.On(HttpMethod::Get, kBase + "slow").Reply(200, "late").After(5);
  bool called = false;
  HttpOperation op =
      http->GetText(kBase + "slow").OnCompleted([&](const HttpResponse&) { called = true; });
  Frames(2);
  op.Abort();
  EXPECT_TRUE(op.isDone());
  EXPECT_EQ(op.error(), "Request aborted");
  EXPECT_EQ(op.response().result, HttpResult::Aborted);
  EXPECT_EQ(net.RunningCount(), 0u);
  Frames(10);
  EXPECT_FALSE(called);
  op.Abort();  // a second abort does nothing
  EXPECT_EQ(http->runningCount(), 0u);
}

TEST_F(HttpClientTest, DestroyingTheClientAbortsWhatIsStillRunning) {
  net.On(HttpMethod::Get, kBase + "slow").Hang();
  HttpOperation op = http->GetText(kBase + "slow");
  Frames(1);
  EXPECT_EQ(HttpClient::Current(), http.get());
  http.reset();
  EXPECT_EQ(HttpClient::Current(), nullptr);
  // The handle stays readable after its client is gone, so callers may keep an operation longer
  // than the client.
  EXPECT_TRUE(op.isDone());
  EXPECT_EQ(op.response().result, HttpResult::Aborted);
  Frames(1);  // the frame hook is gone with the client
}

// ---- Files and images ---------------------------------------------------------------------------

TEST_F(HttpClientTest, ADownloadReportsProgressAndShowsTheFileOnlyWhenComplete) {
  const std::string body(1000, 'p');
  const std::string path = dataDir + "/tqwra1.0.0.apk";
  // `After(4)` also spreads the body over the five frames up to completion: 1000 bytes arrive as
  // 200 per frame, which gives the progress values 0.2 to 0.8 before the last frame.
  net.On(HttpMethod::Get, kBase + "app.apk").Reply(200, body).After(4);
  HttpOperation op = http->GetFile(kBase + "app.apk", path);
  std::vector<float> progress;
  for (int i = 0; i < 4; ++i) {
    Frames(1);
    progress.push_back(op.progress());
    EXPECT_FALSE(fs::exists(path));
    EXPECT_TRUE(fs::exists(path + ".part"));
  }
  EXPECT_EQ(progress, (std::vector<float>{0.2f, 0.4f, 0.6f, 0.8f}));
  EXPECT_EQ(op.totalBytes(), 1000);
  Frames(1);
  ASSERT_TRUE(op.isDone());
  EXPECT_TRUE(op.response().ok()) << op.error();
  EXPECT_EQ(op.filePath(), path);
  EXPECT_EQ(op.downloadedBytes(), 1000u);
  EXPECT_EQ(op.progress(), 1.f);
  EXPECT_EQ(ReadFile(path), body);
  EXPECT_FALSE(fs::exists(path + ".part"));
}

TEST_F(HttpClientTest, AFailedDownloadLeavesTheEarlierFileAndNoPart) {
  const std::string path = dataDir + "/app.apk";
  // The temporary stream closes at the end of the statement, so the old contents are on disk
  // before the download starts.
  std::ofstream(path) << "old version";
  // The 404 reply has a body of its own, which must not end up in the target file.
  net.On(HttpMethod::Get, kBase + "gone.apk").Reply(404, "not here");
  // The error arrives in the fourth frame, after the download has begun, so this case also covers
  // cleaning up a part file already in use.
  net.On(HttpMethod::Get, kBase + "cut.apk").NetworkError("Connection reset").After(3);
  for (const char* name : {"gone.apk", "cut.apk"}) {
    SCOPED_TRACE(name);
    HttpOperation op = http->GetFile(kBase + name, path);
    Frames(4);
    ASSERT_TRUE(op.isDone());
    EXPECT_FALSE(op.ok());
    EXPECT_EQ(op.filePath(), "");
    EXPECT_EQ(ReadFile(path), "old version");
    EXPECT_FALSE(fs::exists(path + ".part"));
  }
}

TEST_F(HttpClientTest, ADownloadWhoseFileCannotBeCreatedFailsInTheNextFrame) {
  // A regular file stands where the path needs a folder, so neither the folder nor the part file
  // can be created.
  std::ofstream(dataDir + "/blocker") << "a file where a folder should be";
  net.On(HttpMethod::Get, kBase + "app.apk").Reply(200, "x");
  HttpOperation op = http->GetFile(kBase + "app.apk", dataDir + "/blocker/app.apk");
  // Even a failure found while sending is held until the next frame, so a caller can still attach
  // its callback to the returned operation.
  EXPECT_FALSE(op.isDone());
  Frames(1);
  ASSERT_TRUE(op.isDone());
  EXPECT_EQ(op.response().result, HttpResult::DataError);
  EXPECT_NE(op.error().find("cannot write"), std::string::npos) << op.error();
  EXPECT_TRUE(net.requests().empty());  // nothing was sent
}

TEST_F(HttpClientTest, ImageRequestsDecodeThePngOrSayWhyNot) {
  Texture2D head(2, 2);
  head.SetPixel(1, 1, {1, 2, 3, 255});
  net.On(HttpMethod::Get, kBase + "head.png").Reply(200, EncodePng(head));
  // The HTTP exchange succeeds and only the decoding fails. The result is therefore `DataError`,
  // while the status code stays 200.
  net.On(HttpMethod::Get, kBase + "page").Reply(200, "<html>qr</html>");
  HttpOperation good = http->GetTexture(kBase + "head.png");
  HttpOperation bad = http->GetTexture(kBase + "page");
  Frames(1);
  ASSERT_TRUE(good.ok()) << good.error();
  ASSERT_NE(good.texture(), nullptr);
  EXPECT_EQ(good.texture()->pixels(), head.pixels());
  EXPECT_EQ(bad.response().result, HttpResult::DataError);
  EXPECT_EQ(bad.texture(), nullptr);
  EXPECT_NE(bad.error().find("not a PNG"), std::string::npos) << bad.error();
  EXPECT_EQ(bad.responseCode(), 200);
}

// ---- Time limits ------------------------------------------------------------------------------

TEST_F(HttpClientTest, AHangingRequestEndsAtItsTimeLimitOnTheEngineClock) {
  net.OnPrefix(HttpMethod::Get, kBase).Hang();
  HttpRequest quick;
  quick.url = kBase + "quick";
  quick.timeoutSeconds = 1;
  HttpOperation a = http->Send(quick);
  HttpOperation b = http->GetText(kBase + "default");                           // the client's 30 s
  HttpOperation file = http->GetFile(kBase + "big.apk", dataDir + "/big.apk");  // no limit
  // A fixture frame is 0.02 s, so 49 frames stop just short of the 1 s limit and the 50th reaches
  // it. If the frame length changes, the counts in this test must change with it.
  Frames(49);                                                                   // 0.98 s
  EXPECT_FALSE(a.isDone());
  Frames(1);
  ASSERT_TRUE(a.isDone());
  EXPECT_EQ(a.response().result, HttpResult::ConnectionError);
  EXPECT_NE(a.error().find("timed out"), std::string::npos) << a.error();
  // 50 + 1450 = 1500 frames, and 1500 × 0.02 s is the default limit of 30 s. The download is still
  // running, because `GetFile` sets no limit.
  Frames(1450);  // 30 s in all
  EXPECT_TRUE(b.isDone());
  EXPECT_FALSE(file.isDone());
}

}  // namespace
}  // namespace platform

// ---- Size limits ------------------------------------------------------------------------------

namespace platform {
namespace {

TEST_F(HttpClientTest, ABodyPastItsLimitFailsTheRequestWithoutKeepingIt) {
  const std::string big((1 << 20) + 1, 'x');  // one byte past the client's default
  // With the reply spread over five frames, the first four parts stay under the limit and only the
  // last crosses it, so the limit has to count the running total, not each part.
  net.On(HttpMethod::Get, kBase + "big").Reply(200, big).After(4);
  // Exactly 1048576 bytes, the default limit itself, must pass: the limit is inclusive.
  net.On(HttpMethod::Get, kBase + "fits").Reply(200, std::string(1 << 20, 'y'));
  net.On(HttpMethod::Get, kBase + "big.apk").Reply(200, std::string(5000, 'z')).After(2);
  HttpOperation tooBig = http->GetText(kBase + "big");
  HttpOperation fits = http->GetText(kBase + "fits");
  HttpRequest page;  // a caller with a larger need sets its own limit
  page.url = kBase + "big";
  // 2097152 bytes, enough for the same reply that fails under the default limit.
  page.maxBodyBytes = 2 << 20;
  HttpOperation allowed = http->Send(page);
  HttpRequest apk;
  apk.url = kBase + "big.apk";
  apk.receive = HttpReceive::File;
  apk.filePath = dataDir + "/app.apk";
  // The limit covers downloads to a file as well. The 5000 bytes come over three frames and pass
  // 4096 after a part file has been started, which must then be removed.
  apk.maxBodyBytes = 4096;
  HttpOperation download = http->Send(apk);
  // The slowest reply here is `After(4)`, so five frames finish all four requests.
  Frames(5);
  ASSERT_TRUE(tooBig.isDone());
  EXPECT_EQ(tooBig.response().result, HttpResult::DataError);
  EXPECT_NE(tooBig.error().find("larger than 1048576 bytes"), std::string::npos) << tooBig.error();
  // What was received before the failure may remain in the response, but it must not exceed the
  // limit.
  EXPECT_LE(tooBig.response().text.size(), size_t{1} << 20);
  EXPECT_TRUE(fits.ok()) << fits.error();
  EXPECT_TRUE(allowed.ok()) << allowed.error();
  ASSERT_TRUE(download.isDone());
  EXPECT_EQ(download.response().result, HttpResult::DataError);
  EXPECT_FALSE(fs::exists(dataDir + "/app.apk"));
  EXPECT_FALSE(fs::exists(dataDir + "/app.apk.part"));
}

}  // namespace
}  // namespace platform
