// The requests outside the game server's protocol: file downloads, the plain request tool,
// the QR-code share picture, images in replies and the network state.
#include <gtest/gtest.h>

#include <filesystem>

#include "net/FileDownLoad.h"
#include "net/NetFixture.h"
#include "net/NetWorkUtil.h"
#include "net/WebRequestTool.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Time.h"
#include "platform/image/Png.h"

using namespace game;
using platform::HttpMethod;

namespace net_test {
namespace {

namespace fs = std::filesystem;

// The pixels are left unset, since only sizes and the existence of the file are checked.
std::string Png(int w, int h) {
  platform::Texture2D t(w, h);
  return platform::EncodePng(t);
}

class FileDownLoadTest : public NetTest {
 protected:
  // The reply is held back by After(12), so a second start or a Dispose a few frames later still
  // meets a running download.
  void SetUp() override {
    NetTest::SetUp();
    view = platform::GameObject::Create("VerUpdateView")->AddComponent<platform::Component>();
    downloads = std::make_unique<FileDownLoad>(view);
    path = dataDir + "/new.apk";
    net.On(HttpMethod::Get, kBase + "new.apk").Reply(200, std::string(4000, 'x')).After(12);
  }
  // The downloader goes before the base TearDown takes away the client and the engine.
  void TearDown() override {
    downloads.reset();
    NetTest::TearDown();
  }
  // Each progress value is stored with the frame it arrived in, so that the spacing of the calls
  // can be measured afterwards.
  void Start() {
    downloads->DownAsyn(
        kBase + "new.apk", path, PathType::PersistentPath,
        [this](float p) { progress.emplace_back(platform::Time::frameCount(), p); },
        [this](const platform::HttpOperation& op) {
          ++completed;
          completedOk = op.ok();
        });
  }
  // Belongs to its game object; the fixture only borrows the pointer.
  platform::Component* view = nullptr;
  std::unique_ptr<FileDownLoad> downloads;
  std::string path;
  std::vector<std::pair<int, float>> progress;
  int completed = 0;
  bool completedOk = false;
};

TEST_F(FileDownLoadTest, OneDownloadPerAddressWithSpacedProgressAndOneCompletion) {
  Start();
  Start();  // the same address while it runs: ignored
  EXPECT_TRUE(downloads->IsDownloading(kBase + "new.apk"));
  // Well past the 12 frames of the reply, so the completion has been delivered.
  Frames(30);
  EXPECT_EQ(net.requests().size(), 1u);
  EXPECT_EQ(completed, 1);
  EXPECT_TRUE(completedOk);
  std::string text;
  ASSERT_TRUE(platform::ReadFileText(path, text));
  EXPECT_EQ(text.size(), 4000u);
  // Guards front() and back() below and makes sure the loop compares at least two pairs.
  ASSERT_GE(progress.size(), 3u);
  for (size_t i = 1; i < progress.size(); ++i) {
    EXPECT_GE(progress[i].first - progress[i - 1].first, 2);  // at most once every two frames
    EXPECT_GE(progress[i].second, progress[i - 1].second);
  }
  // The loop would also accept a value that never changes; this asks for real growth.
  EXPECT_GT(progress.back().second, progress.front().second);
  EXPECT_FALSE(downloads->IsDownloading(kBase + "new.apk"));
  // The entry is removed on completion, otherwise the address would stay blocked for a later
  // download.
  EXPECT_TRUE(downloads->downReqMap.empty());
}

// Stops the download after 3 of its 12 frames, then waits 30 more, so that a late reply would show
// up as a completion or as a file on disk.
TEST_F(FileDownLoadTest, DisposeStopsADownloadWithoutCallingBack) {
  downloads->Dispose(kBase + "not-running.apk");  // nothing to stop
  Start();
  Frames(3);
  downloads->Dispose(kBase + "new.apk");
  Frames(30);
  EXPECT_EQ(completed, 0);
  EXPECT_FALSE(fs::exists(path));
  EXPECT_FALSE(downloads->IsDownloading(kBase + "new.apk"));
  Start();  // the address can be downloaded again
  Frames(30);
  EXPECT_EQ(completed, 1);
}

TEST_F(FileDownLoadTest, PathTypesNameTheEngineFolders) {
  EXPECT_EQ(FileDownLoad::GetPath(PathType::StreamingPath),
            platform::Application::streamingAssetsPath());
  EXPECT_EQ(FileDownLoad::GetPath(PathType::PersistentPath),
            platform::Application::persistentDataPath());
  EXPECT_EQ(FileDownLoad::GetPath(PathType::DataPath), platform::Application::dataPath());
  // 7 lies outside the enum. The result is an empty text plus an error that names the number, so
  // callers must be ready for an empty folder.
  EXPECT_EQ(FileDownLoad::GetPath(static_cast<PathType>(7)), "");
  EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "路径类型出错: 7"));
}

// Parts are split at "&" and then at their first "=", so "k=QUI=" keeps its last "=" and "x="
// gives an empty value. A part without "=" or a repeated key logs an error and ends the split. The
// pairs read so far stay: "a=1&broken&c=3" yields only a=1.
TEST(WebRequestToolTest, PairTextsSplitIntoOrderedPairs) {
  platform::MemoryLogSink log;
  struct Case {
    const char* text;
    TextMap<std::string> pairs;
    bool error;
  };
  const Case cases[] = {
      {"", {}, false},
      {"a=1&b=2", {{"a", "1"}, {"b", "2"}}, false},
      {"k=QUI=&x=", {{"k", "QUI="}, {"x", ""}}, false},
      {"a=1&broken&c=3", {{"a", "1"}}, true},
      {"a=1&a=2", {{"a", "1"}}, true},
  };
  for (const auto& c : cases) {
    // Without this, the error of an earlier case would count against the next one.
    log.Clear();
    EXPECT_EQ(WebRequestTool::SplitPairs(c.text), c.pairs) << c.text;
    EXPECT_EQ(!log.Lines().empty(), c.error) << c.text;
  }
}

class WebRequestToolTest2 : public NetTest {};

TEST_F(WebRequestToolTest2, PlainRequestsReportErrorsAndPostFieldsInOrder) {
  net.On(HttpMethod::Get, kBase + "ok").Reply(200, "hello");
  net.On(HttpMethod::Get, kBase + "missing").Reply(404, "nope");
  net.On(HttpMethod::Post, kBase + "form").Reply(200, "x=1&y=2");
  // The callbacks hold references to texts and reply, so both have to outlive the Frames call
  // below.
  std::vector<std::pair<std::string, std::string>> texts;
  for (const char* page : {"ok", "missing"})
    WebRequestTool::Get(kBase + page, WebRequestTool::TextCallBack(
                                          [&](const std::string& error, const std::string& text) {
                                            texts.emplace_back(error, text);
                                          }));
  TextMap<std::string> reply;
  WebRequestTool::Post(
      kBase + "form", {{"b", "2"}, {"a", "1"}},
      [&](const std::string&, const TextMap<std::string>& pairs) { reply = pairs; });
  Frames(2);
  // An HTTP error is reported as the status line, and the body "nope" is still handed over.
  // Success is an empty error text.
  EXPECT_EQ(texts, (std::vector<std::pair<std::string, std::string>>{
                       {"", "hello"}, {"HTTP/1.1 404 Not Found", "nope"}}));
  EXPECT_EQ(reply, (TextMap<std::string>{{"x", "1"}, {"y", "2"}}));
  ASSERT_EQ(net.requests().size(), 3u);
  // The post is the third request. TextMap keeps the order of insertion, so b stays ahead of a
  // instead of being sorted.
  EXPECT_EQ(net.requests()[2].form, (std::vector<platform::HttpFormField>{{"b", "2"}, {"a", "1"}}));
  for (const auto& r : net.requests()) {
    EXPECT_TRUE(r.headers.empty());
    EXPECT_EQ(r.timeoutSeconds, 15);
  }
}

class ShareImageTest : public NetTest {
 protected:
  // The page address ends in the escaped share address, so it is matched by prefix, while the
  // picture's address is fixed.
  const std::string pagePrefix = kBase + "api/qrcode/code?text=";
  const std::string picture = kBase + "api/qrcode/png?text=abc";
  std::string File() const {
    return platform::Application::persistentDataPath() + "/WxShareImg.png";
  }
};

TEST_F(ShareImageTest, TheQrPageNamesThePictureWhichIsStoredThenReady) {
  // The query in this address shows that the whole text is escaped: "?" becomes %3F, "&" becomes
  // %26 and "=" becomes %3D. Left plain, "&x=2" would be read as a second parameter of the QR
  // page.
  ClientUserAndToken::SetShareUrl("http://127.0.0.1:9666/invite/42?ch=1&x=2");
  net.OnPrefix(HttpMethod::Get, pagePrefix)
      .Reply(
          200,
          R"(<html><body><img src="//127.0.0.1:9666/api/qrcode/png?text=abc" alt="qrcode"></body></html>)");
  net.On(HttpMethod::Get, picture).Reply(200, Png(9, 9));
  HttpManager::Inst()->StartInitErWeiMa();
  Frames(4);
  ASSERT_EQ(net.requests().size(), 2u);
  EXPECT_EQ(net.requests()[0].url,
            pagePrefix + "http%3A%2F%2F127.0.0.1%3A9666%2Finvite%2F42%3Fch%3D1%26x%3D2");
  // The img source starts with "//" and has no scheme. It is kept without the slashes, and the
  // picture is then fetched over http.
  EXPECT_EQ(HttpManager::Inst()->result, "127.0.0.1:9666/api/qrcode/png?text=abc");
  EXPECT_TRUE(Global::Inst()->isReady);
  EXPECT_TRUE(fs::exists(File()));
}

// No good page reply is scripted in either round. In the first, result is empty and the work ends
// after one request; in the second, the address already in result is used and the picture is
// fetched anyway.
TEST_F(ShareImageTest, AFailedPageKeepsTheEarlierPictureAndWithoutOneNothingIsReady) {
  net.OnPrefix(HttpMethod::Get, pagePrefix).NetworkError("Connection refused");
  net.On(HttpMethod::Get, picture).Reply(200, Png(9, 9));
  HttpManager::Inst()->StartInitErWeiMa();
  Frames(4);
  EXPECT_EQ(net.requests().size(), 1u);  // no picture known: nothing more
  EXPECT_FALSE(Global::Inst()->isReady);

  // Plays the part of an address found by an earlier successful page.
  HttpManager::Inst()->result = "127.0.0.1:9666/api/qrcode/png?text=abc";
  HttpManager::Inst()->StartInitErWeiMa();
  Frames(4);
  ASSERT_EQ(net.RequestsTo(picture).size(), 1u);
  EXPECT_TRUE(Global::Inst()->isReady);
}

class NetStateTest : public NetTest {
 protected:
  // Sets only the reachability; the other device values stay at their defaults.
  static void Reachability(int value) {
    DeviceInfo::Values v;
    v.internetReachability = value;
    DeviceInfo::Set(v);
  }
};

// 0, 1 and 2 map to themselves and an unknown value such as 7 becomes 3. Only 0 counts as offline,
// so an unknown value gives no warning.
TEST_F(NetStateTest, ReachabilityMapsToTheNetTypeAndOnlyOfflineWarns) {
  struct Case {
    int reachability, type;
    bool offline;
  };
  for (const Case c : {Case{0, 0, true}, Case{1, 1, false}, Case{2, 2, false}, Case{7, 3, false}}) {
    // The tips pile up across cases, so an old warning would otherwise fail the next online case.
    feedback.tips.clear();
    Reachability(c.reachability);
    EXPECT_EQ(NetWorkUtil::GetNetType(), c.type);
    EXPECT_EQ(NetWorkUtil::IsNotNetwork(), c.offline);
    NetWorkUtil::CheckNet();
    EXPECT_EQ(feedback.tips, c.offline ? std::vector<std::string>{"请检查您的设备是否链接网络"}
                                       : std::vector<std::string>{});
  }
}

TEST_F(NetStateTest, AnOfflineRequestWarnsAndGoesOutAnyway) {
  Reachability(0);
  HttpManager::Inst()->Get(SAccount::Inst().share + "{}", false, nullptr);
  EXPECT_EQ(feedback.tips, std::vector<std::string>{"请检查您的设备是否链接网络"});
  // No frame has run yet, so the request left within the Get call itself. The callback is null,
  // which Get accepts.
  EXPECT_EQ(net.requests().size(), 1u);
}

TEST(GetSpriteTest, ImageBytesBecomeASpriteOverTheWholeTexture) {
  platform::MemoryLogSink log;
  // The 300 by 300 passed in does not shape the sprite: its rect follows the decoded texture, 3 by
  // 2, with the pivot at the origin.
  auto sprite = HttpCallBackArgs::GetSprite(Png(3, 2), 300, 300);
  ASSERT_TRUE(sprite);
  EXPECT_EQ(sprite->texture->width(), 3);
  EXPECT_EQ(sprite->texture->height(), 2);
  EXPECT_EQ(sprite->rect, platform::Rect(0, 0, 3, 2));
  EXPECT_EQ(sprite->pivot, platform::Vector2(0, 0));
  // Bytes that cannot be decoded give null and a logged error, not an exception. The sink is
  // created first so that it catches that line.
  EXPECT_FALSE(HttpCallBackArgs::GetSprite("not a picture", 10, 10));
  EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "image could not be decoded"));
}

}  // namespace
}  // namespace net_test
