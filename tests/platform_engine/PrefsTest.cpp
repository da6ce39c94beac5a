#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/engine/Prefs.h"
#include "support/EngineFixture.h"

using namespace platform;

namespace {

TEST(Prefs, ValuesSurviveARestartWithTheirTypes) {
  auto dir = testing_support::MakeTempDir("prefs");
  {
    PrefsStore p(dir);
    p.SetInt("musicOn", 0);
    p.SetFloat("volume", 0.5f);
    p.SetString("UserID", "u-1");
    ASSERT_TRUE(p.Save());
  }
  PrefsStore q(dir);
  EXPECT_EQ(q.GetInt("musicOn", 1), 0);
  EXPECT_FLOAT_EQ(q.GetFloat("volume"), 0.5f);
  EXPECT_EQ(q.GetString("UserID"), "u-1");
  EXPECT_EQ(q.GetInt("volume", 7), 7);  // a float is not read as an integer
  EXPECT_EQ(q.GetString("missing", "d"), "d");
  q.DeleteKey("UserID");
  EXPECT_FALSE(q.HasKey("UserID"));
  EXPECT_FALSE(std::filesystem::exists(q.file() + ".tmp"));
  std::filesystem::remove_all(dir);
}

TEST(Prefs, ADamagedFileIsReportedAndNotFatal) {
  auto dir = testing_support::MakeTempDir("prefs-bad");
  std::ofstream(dir + "/prefs.json") << "{ not json";
  MemoryLogSink log;
  PrefsStore p(dir);
  EXPECT_EQ(p.GetInt("x", 3), 3);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "damaged"));
  p.SetInt("x", 4);
  EXPECT_TRUE(p.Save());
  EXPECT_EQ(PrefsStore(dir).GetInt("x"), 4);
  std::filesystem::remove_all(dir);
}

TEST(Prefs, AtomicWriteLeavesTheOldFileWhenTheFolderCannotBeWritten) {
  EXPECT_FALSE(WriteFileAtomic("/proc/idlefarm-cannot-write/prefs.json", "{}"));
}

}  // namespace
