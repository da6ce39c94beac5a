// The libcurl transport against servers on loopback: what arrives, what comes back, errors,
// abort, time limits, and frames that keep running while a server is slow.
#include "platform/http/CurlTransport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <thread>

#include "Loopback.h"
#include "platform/engine/Resources.h"
#include "platform/http/HttpClient.h"
#include "platform/image/Png.h"
#include "support/EngineFixture.h"

namespace platform {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Each test drives a real CurlTransport through an HttpClient while the test thread pumps engine
// frames. Handlers run on the server's own threads and meet the test at `gate`, which holds a
// reply until the test opens it. A test adds its own routes before it calls `server.Start()`; the
// one using a raw capture server leaves `server` unstarted.
class CurlTransportTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    curl = std::make_unique<CurlTransport>();
    http = std::make_unique<HttpClient>(*curl);
    server.server.Get("/hello", [](const httplib::Request&, httplib::Response& res) {
      res.set_content("hello", "text/plain");
    });
    // `gate.waiting` tells the test that the request has reached this handler, so tests wait for
    // that flag before they check anything about a request in flight.
    server.server.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
      gate.Wait();
      res.set_content("late", "text/plain");
    });
  }
  void TearDown() override {
    // Client first, so its connections close and the server's workers end at once.
    http.reset();
    curl.reset();
    // The time limit test leaves its handler blocked in `Wait`; opening the gate here lets that
    // handler return before the server is stopped.
    gate.Open();
    server.Stop();
    EngineTest::TearDown();
  }
  // Runs frames until `done` holds. A real frame takes time; the pause stands for it and lets
  // the loopback round trip happen. The cap ends a test that would otherwise never finish.
  bool RunFramesUntil(const std::function<bool()>& done, int maxFrames = 10000) {
    for (int i = 0; i < maxFrames; ++i) {
      // Each pass gives the engine 1/60 s but sleeps for only about 1 ms, so engine time can run
      // far ahead of real time: 300 passes are 5 s to the engine. Keep this in mind when choosing
      // a time limit for a test.
      engine->Frame(1.f / 60);
      if (done()) return true;
      std::this_thread::sleep_for(1ms);
    }
    return false;
  }
  // True means only that the operation ended, whether it succeeded or failed, so tests check
  // `ok()` or the result separately.
  bool Finish(const HttpOperation& op) {
    return RunFramesUntil([&] { return op.isDone(); });
  }

  loopback::HttpServer server;
  loopback::Gate gate;
  // The client works through a reference to this transport, so `curl` is declared before `http`
  // and has to outlive it.
  std::unique_ptr<CurlTransport> curl;
  std::unique_ptr<HttpClient> http;
};

TEST_F(CurlTransportTest, AFormPostArrivesWithItsHeadersInTheOrderSent) {
  loopback::RawCaptureServer raw;
  HttpOperation op = http->Post(raw.Url("/data/Save"), {{"body", "A1 B2&=é"}, {"n", "2"}},
                                {{"key", "Ab3dE6gH"},
                                 {"authorization", "0cc175b9c0f1b6a831c399e269772661"},
                                 {"wToken", "t0k"},
                                 {"X-Empty", ""}});
  ASSERT_TRUE(Finish(op));
  ASSERT_TRUE(op.ok()) << op.error();
  EXPECT_EQ(op.text(), "ok");
  EXPECT_EQ(op.responseCode(), 200);

  const std::string req = raw.request();
  // `rfind` with position 0 can match only at the very start, which makes this a prefix check on
  // the request line.
  EXPECT_EQ(req.rfind("POST /data/Save HTTP/1.1\r\n", 0), 0u) << req;
  EXPECT_NE(req.find("\r\nContent-Type: application/x-www-form-urlencoded\r\n"), std::string::npos);
  // The line breaks on both sides make the search match a whole header line, not a part of some
  // longer name or value.
  size_t key = req.find("\r\nkey: Ab3dE6gH\r\n");
  size_t auth = req.find("\r\nauthorization: 0cc175b9c0f1b6a831c399e269772661\r\n");
  size_t token = req.find("\r\nwToken: t0k\r\n");
  // libcurl drops a custom header written as a name and colon with nothing after it; an empty one
  // has to be passed to it with a semicolon instead. The search stops at the colon, so a trailing
  // space does not matter.
  size_t empty = req.find("\r\nX-Empty:");
  // A missing header gives `npos`, the largest `size_t`, which would make the order checks below
  // meaningless, so the test stops here.
  ASSERT_NE(key, std::string::npos) << req;
  ASSERT_NE(auth, std::string::npos) << req;
  ASSERT_NE(token, std::string::npos) << req;
  ASSERT_NE(empty, std::string::npos) << req;
  EXPECT_LT(key, auth);
  EXPECT_LT(auth, token);
  EXPECT_LT(token, empty);
  // libcurl can add `Expect: 100-continue` to a POST and then hold the body back until the server
  // agrees or a delay passes.
  EXPECT_EQ(req.find("Expect:"), std::string::npos);
  // A space becomes %20, `&` becomes %26, `=` becomes %3D, and é becomes its two UTF-8 bytes,
  // %C3%A9. The bare `=` and `&` that remain are the separators between names, values and fields.
  EXPECT_TRUE(req.ends_with("\r\n\r\nbody=A1%20B2%26%3D%C3%A9&n=2")) << req;
}

TEST_F(CurlTransportTest, AStandardFormDecoderReadsTheFieldsBack) {
  server.server.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
    res.set_content(req.get_param_value("body") + "|" + req.get_param_value("n"), "text/plain");
  });
  server.Start();
  // The trailing `+` matters: form decoders read a bare `+` as a space, so it comes back intact
  // only if it was sent percent-encoded.
  HttpOperation op = http->Post(server.Url("/echo"), {{"body", "A1 B2&=é+"}, {"n", "2"}});
  ASSERT_TRUE(Finish(op));
  EXPECT_EQ(op.text(), "A1 B2&=é+|2");
}

TEST_F(CurlTransportTest, GetsTextAndDecodesImages) {
  Texture2D qr(3, 3);
  // The one marked pixel sits in a corner off the main diagonal, so a flip or a swap of x and y
  // would move it and fail the comparison.
  qr.SetPixel(2, 0, {9, 8, 7, 255});
  const std::string png = EncodePng(qr);
  // `png` is captured by reference and read on a server thread, so the request must finish before
  // the test's locals go.
  server.server.Get("/qr.png", [&](const httplib::Request&, httplib::Response& res) {
    res.set_content(png, "image/png");
  });
  server.Start();
  HttpOperation text = http->GetText(server.Url("/hello"));
  HttpOperation image = http->GetTexture(server.Url("/qr.png"));
  ASSERT_TRUE(RunFramesUntil([&] { return text.isDone() && image.isDone(); }));
  EXPECT_EQ(text.text(), "hello");
  EXPECT_EQ(text.downloadedBytes(), 5u);
  ASSERT_TRUE(image.ok()) << image.error();
  EXPECT_EQ(image.texture()->pixels(), qr.pixels());
}

TEST_F(CurlTransportTest, ADownloadReportsProgressAndWritesTheFileWhenComplete) {
  constexpr size_t kSize = 200000, kHalf = kSize / 2;
  std::string body(kSize, '\0');
  // Multiplying by 7 runs through all 256 byte values before repeating, zero and line-break bytes
  // included, so text-mode writing or a misplaced chunk would show.
  for (size_t i = 0; i < kSize; ++i) body[i] = static_cast<char>(i * 7);
  server.server.Get("/app.apk", [&](const httplib::Request&, httplib::Response& res) {
    res.set_content_provider(kSize, "application/vnd.android.package-archive",
                             [&](size_t offset, size_t, httplib::DataSink& sink) {
                               // The first half, then a pause the test ends.
                               size_t end = offset < kHalf ? kHalf : kSize;
                               // httplib calls the provider again until the full length is sent.
                               // The call at offset 0 writes bytes 0 to 99999; the call at offset
                               // 100000 blocks here, then writes the rest.
                               if (offset >= kHalf) gate.Wait();
                               sink.write(body.data() + offset, end - offset);
                               return true;
                             });
  });
  server.Start();
  const std::string path = dataDir + "/Download/tqwra1.0.0.apk";
  HttpOperation op = http->GetFile(server.Url("/app.apk"), path);

  // Exact equality is reachable because the server cannot send byte 100001 until the gate opens.
  ASSERT_TRUE(RunFramesUntil([&] { return op.downloadedBytes() == kHalf; }));
  EXPECT_EQ(op.totalBytes(), static_cast<int64_t>(kSize));
  EXPECT_FLOAT_EQ(op.progress(), 0.5f);
  EXPECT_FALSE(op.isDone());
  EXPECT_FALSE(fs::exists(path));
  // Bytes collect in the `.part` file, so nothing appears under the final name while the download
  // is incomplete.
  EXPECT_TRUE(fs::exists(path + ".part"));

  gate.Open();
  ASSERT_TRUE(Finish(op));
  ASSERT_TRUE(op.ok()) << op.error();
  EXPECT_EQ(op.filePath(), path);
  EXPECT_EQ(op.progress(), 1.f);
  std::string written;
  ASSERT_TRUE(ReadFileText(path, written));
  EXPECT_EQ(written, body);
  EXPECT_FALSE(fs::exists(path + ".part"));
}

TEST_F(CurlTransportTest, NotFoundGivesTheStatusAnErrorAndNoFile) {
  server.Start();
  HttpOperation text = http->GetText(server.Url("/missing"));
  HttpOperation file = http->GetFile(server.Url("/missing.apk"), dataDir + "/missing.apk");
  ASSERT_TRUE(RunFramesUntil([&] { return text.isDone() && file.isDone(); }));
  EXPECT_EQ(text.response().result, HttpResult::ProtocolError);
  EXPECT_EQ(text.responseCode(), 404);
  EXPECT_EQ(text.error(), "HTTP/1.1 404 Not Found");
  EXPECT_EQ(file.responseCode(), 404);
  EXPECT_FALSE(fs::exists(dataDir + "/missing.apk"));
  EXPECT_FALSE(fs::exists(dataDir + "/missing.apk.part"));
}

TEST_F(CurlTransportTest, ARefusedConnectionIsAConnectionError) {
  // Nothing listens on this port, so no HTTP reply exists: the status stays 0 and the error text
  // has to come from the transport.
  HttpOperation op =
      http->GetText("http://127.0.0.1:" + std::to_string(loopback::UnusedPort()) + "/x");
  ASSERT_TRUE(Finish(op));
  EXPECT_EQ(op.response().result, HttpResult::ConnectionError);
  EXPECT_EQ(op.responseCode(), 0);
  EXPECT_FALSE(op.error().empty());
}

TEST_F(CurlTransportTest, FramesKeepRunningWhileTheServerHoldsTheReply) {
  server.Start();
  HttpOperation op = http->GetText(server.Url("/slow"));
  ASSERT_TRUE(RunFramesUntil([&] { return gate.waiting.load(); }));
  // Had a frame waited for the reply, it would have waited for the gate's safety limit, and
  // the handler would no longer be waiting.
  Frames(100);
  EXPECT_TRUE(gate.waiting);
  EXPECT_FALSE(op.isDone());
  gate.Open();
  ASSERT_TRUE(Finish(op));
  // If the gate's own limit had released the handler, the reply would still have arrived; this
  // shows that `Open` released it.
  EXPECT_FALSE(gate.expired);
  EXPECT_EQ(op.text(), "late");
}

TEST_F(CurlTransportTest, AbortStopsARunningRequest) {
  server.Start();
  bool called = false;
  HttpOperation op =
      http->GetText(server.Url("/slow")).OnCompleted([&](const HttpResponse&) { called = true; });
  ASSERT_TRUE(RunFramesUntil([&] { return gate.waiting.load(); }));
  op.Abort();
  EXPECT_TRUE(op.isDone());
  EXPECT_EQ(op.error(), "Request aborted");
  // No frame runs between the abort and this check, so the transport has to drop the request
  // inside `Abort` itself.
  EXPECT_EQ(curl->RunningCount(), 0u);
  gate.Open();
  // A second request on the same transport shows that an abort leaves it usable. Its frames also
  // give a late callback the chance to fire before `called` is checked.
  HttpOperation next = http->GetText(server.Url("/hello"));
  ASSERT_TRUE(Finish(next));
  EXPECT_EQ(next.text(), "hello");
  EXPECT_FALSE(called);
}

TEST_F(CurlTransportTest, ARequestThatOutlastsItsTimeLimitFails) {
  server.Start();
  HttpRequest req;
  req.url = server.Url("/slow");
  // The gate stays shut for the whole test, so only this limit can end the request before the
  // gate's own limit does. A timeout is reported as a `ConnectionError`.
  req.timeoutSeconds = 0.3;
  HttpOperation op = http->Send(req);
  ASSERT_TRUE(Finish(op));
  EXPECT_EQ(op.response().result, HttpResult::ConnectionError);
  EXPECT_NE(op.error().find("timed out"), std::string::npos) << op.error();
  EXPECT_TRUE(gate.waiting);  // the server never answered
}

}  // namespace
}  // namespace platform
