/*
 * Covers reading of JSON and INI configuration. A JsonReader collects a path through its index
 * operator, and Get or Count closes that path with a callback, which is queued until SetData
 * delivers the text and is answered at once afterwards. TaskQueueMgr can batch several such reads
 * into one result. ReaderManager, tested at the end with engine frames, creates and caches a
 * reader per file and feeds it asynchronously.
 */
#include <gtest/gtest.h>

#include "core/TaskQueue.h"
#include "data/IniConfigTool.h"
#include "data/JsonReader.h"
#include "platform/engine/Log.h"

using namespace game;

namespace {

const std::string kVolumes =
    R"([{"Name":"BGM","Volume":0.6},{"Name":"GrowUp","Volume":1},{"Name":"PaoPao","Volume":0.8}])";

TEST(JsonReader, RequestsBeforeTheDataAreAnsweredInOrderWhenItArrives) {
  JsonReader r;
  std::vector<std::string> answers;
  int count = -1;
  r.Count([&](int32_t n) { count = n; });  // at the root: waits for the data too
  EXPECT_EQ(count, -1);
  r[1]["Name"].Get<std::string>([&](std::string s) { answers.push_back("1:" + s); });
  r[0]["Volume"].Get<float>([&](float v) { answers.push_back("0:" + std::to_string(v)); });
  int inner = -1;
  // Indexing moves the position held by r itself, so this bare statement has an effect: the Count
  // on the next line applies to this path.
  r[2]["Name"];
  r.Count([&](int32_t n) { inner = n; });  // a path closed by Count
  EXPECT_TRUE(answers.empty());
  // The four are the root count, the two Get calls and the count on the third entry's name.
  EXPECT_EQ(r.PendingPaths(), 4u);
  r.SetData(kVolumes);
  EXPECT_EQ(answers, (std::vector<std::string>{"1:GrowUp", "0:0.600000"}));
  EXPECT_EQ(count, 3);  // the root array
  EXPECT_EQ(inner, 0);  // a text, not an array
  // With the data present answers come at once.
  std::string now;
  r[2]["Name"].Get<std::string>([&](std::string s) { now = s; });
  EXPECT_EQ(now, "PaoPao");
}

TEST(JsonReader, MisstepsAreLoggedAndKeepThePosition) {
  platform::MemoryLogSink log;
  JsonReader r;
  r.SetData(kVolumes);
  std::string name;
  // Past the end of the array: logged, the position stays at the root, then "Name" is missing too.
  r[7].Get<std::string>([&](std::string s) { name = s; });
  EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "在数据中无法找到对应键值"));
  int count = -1;
  r[0].Count([&](int32_t n) { count = n; });
  EXPECT_EQ(count, 0);  // an object, not an array
  float f = 1;
  // The callback still runs when the conversion fails, with a zero value; f starts at 1 so that
  // the 0 proves it was called.
  r[0]["Name"].Get<float>([&](float v) { f = v; });
  EXPECT_EQ(f, 0);
  EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "当前类型转换出现问题，目标类型为：float"));
  r[0]["Name"].Get<std::string>(nullptr);
  EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "当前回调方法为空，不返回数据"));
  // Data of the wrong type is rejected without touching what was loaded before, so the Keys call
  // below still finds the old entries.
  r.SetData(42);
  EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "当前传入数据类型错误，当前类只能解析json"));
  EXPECT_EQ(r[1].Keys(), (std::vector<std::string>{"Name", "Volume"}));
}

TEST(JsonReader, FeedsTheTaskQueueBatchOfTheAudioVolumes) {
  TaskQueueMgr::ResetForTests();
  JsonReader r;
  std::vector<std::pair<std::string, float>> volumes;
  // Registered before the data exists, so the whole loop, including every batch, runs during
  // SetData below.
  r.Count([&](int32_t n) {
    for (int32_t i = 0; i < n; ++i) {
      auto* mgr = TaskQueueMgr::Inst();
      // The path is built inside the lambda, when the task's turn comes, because all tasks share
      // the single position of r; building both paths up front would mix them. The index is
      // captured by value since it changes with the loop.
      mgr->AddQueue<std::string>([&r, i]() -> IReader* { return &r[i]["Name"]; });
      mgr->AddQueue<float>([&r, i]() -> IReader* { return &r[i]["Volume"]; });
      mgr->Execute([&](const std::vector<std::any>& v) {
        // Results arrive in the order of the AddQueue calls, and any_cast needs exactly the type
        // each task was queued with.
        volumes.emplace_back(std::any_cast<std::string>(v[0]), std::any_cast<float>(v[1]));
      });
    }
  });
  r.SetData(kVolumes);
  ASSERT_EQ(volumes.size(), 3u);
  EXPECT_EQ(volumes[1].first, "GrowUp");
  EXPECT_FLOAT_EQ(volumes[2].second, 0.8f);
}

TEST(IniConfigTool, KeepsCommentsFirstValuesAndDefaults) {
  platform::MemoryLogSink log;
  IniConfigTool ini;
  // Lines without a key are kept under "#" plus a running number: the comment is #0 and "broken"
  // is #1, as the blank line between them takes no number. The second "name" is logged and
  // ignored.
  ini.ReInit("# farm\r\nname=牧场\r\n\r\nlevel=7\r\nname=other\r\nbroken\r\nflag=true\r\nn=x1");
  EXPECT_EQ(ini.GetString("name", ""), "牧场");
  EXPECT_TRUE(log.Contains("已包含key:name"));
  EXPECT_EQ(ini.GetInt("level", 0), 7);
  EXPECT_EQ(ini.GetInt("n", 5), 5);
  EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "n as a whole number"));
  EXPECT_TRUE(ini.GetBool("flag", false));
  EXPECT_EQ(ini.Get("#0"), "# farm");
  EXPECT_EQ(ini.Get("#1"), "broken");
  EXPECT_FALSE(ini.Get("missing").has_value());
}

}  // namespace

#include "data/ReaderManager.h"
#include "platform/engine/Application.h"
#include "support/EngineFixture.h"

namespace {

class ReaderManagerTest : public testing_support::EngineTest {
 protected:
  std::string assetsPath() override { return IDLEFARM_SOURCE_ASSETS; }
  void SetUp() override {
    EngineTest::SetUp();
    // Readers are cached process-wide; without this reset the counts expected below would include
    // those of earlier tests.
    ReaderManager::ResetForTests();
  }
};

TEST_F(ReaderManagerTest, ReadsTheSoundVolumesOnceAndAnswersWhenTheFileArrives) {
  std::string path = platform::Application::streamingAssetsPath() + "/Config/AudioVolume.json";
  IReader* r = ReaderManager::Inst()->GetReader(path);
  ASSERT_NE(r, nullptr);
  // The same path must give the same reader, so the file is read once and all callers wait on one
  // queue.
  EXPECT_EQ(ReaderManager::Inst()->GetReader(path), r);
  int count = -1;
  r->Count([&](int32_t n) { count = n; });
  EXPECT_EQ(count, -1);  // the file is read asynchronously
  Frames(2);
  EXPECT_EQ(count, 8);
  EXPECT_EQ(ReaderManager::Inst()->Count(), 1u);
}

TEST_F(ReaderManagerTest, AFileWithoutAReaderIsRefused) {
  // No reader handles .xml. The refusal is logged at two levels of the lookup, and the failed path
  // must not stay in the cache.
  EXPECT_EQ(ReaderManager::Inst()->GetReader("Config/volumes.xml"), nullptr);
  EXPECT_TRUE(log.Contains(platform::LogLevel::Error,
                           "未找到对应文件的读取器，文件路径：Config/volumes.xml"));
  EXPECT_TRUE(
      log.Contains(platform::LogLevel::Error, "未获取到对应reader，路径：Config/volumes.xml"));
  EXPECT_EQ(ReaderManager::Inst()->Count(), 0u);
}

}  // namespace
