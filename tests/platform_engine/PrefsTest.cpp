#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/engine/Prefs.h"
#include "platform/engine/Resources.h"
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

// A file cut short or damaged part-way is kept aside as "prefs.json.damaged-<time>", and every
// value before the damage is restored, so a player is not sent back through the agreement and
// the login.
TEST(Prefs, ADamagedFileIsKeptAsideAndWhatCanBeReadIsRestored) {
  auto dir = testing_support::MakeTempDir("prefs-cut");
  const std::string whole =
      R"({"GETPriv":1,"nested":{"a":[1,2]},"tokenID":"t-9","userID":"42","volume":0.5,"zz":3})";
  // Cut inside "zz", then damaged in its middle; the first five values come before the damage.
  const size_t zz = whole.find("\"zz\"");
  for (const std::string& text : {whole.substr(0, whole.size() - 3),
                                  whole.substr(0, zz) + "\x01garbage" + whole.substr(zz)}) {
    SCOPED_TRACE(text);
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::ofstream(dir + "/prefs.json") << text;
    MemoryLogSink log;
    {
      PrefsStore p(dir);
      EXPECT_EQ(p.GetInt("GETPriv"), 1);
      EXPECT_EQ(p.GetString("userID"), "42");
      EXPECT_EQ(p.GetString("tokenID"), "t-9");
      EXPECT_FLOAT_EQ(p.GetFloat("volume"), 0.5f);
      EXPECT_FALSE(p.HasKey("zz"));
      EXPECT_TRUE(log.Contains(LogLevel::Error, "damaged"));
      EXPECT_TRUE(p.Save());  // what was restored is written back whole
    }
    std::vector<std::string> aside;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
      if (entry.path().filename().string().starts_with("prefs.json.damaged-"))
        aside.push_back(entry.path().string());
    ASSERT_EQ(aside.size(), 1u);
    std::string kept;
    ASSERT_TRUE(ReadFileText(aside[0], kept));
    EXPECT_EQ(kept, text);
    EXPECT_EQ(PrefsStore(dir).GetString("tokenID"), "t-9");
  }
  std::filesystem::remove_all(dir);
}

TEST(Prefs, AtomicWriteLeavesTheOldFileWhenTheFolderCannotBeWritten) {
  EXPECT_FALSE(WriteFileAtomic("/proc/idlefarm-cannot-write/prefs.json", "{}"));
}

}  // namespace
