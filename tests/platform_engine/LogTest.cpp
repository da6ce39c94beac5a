// Where log lines go: the terminal shows the program's warnings and errors (every line when
// verbose), the log file keeps every line with its time, and the release switch silences the
// game's lines only.
#include "platform/engine/Log.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/EngineFixture.h"

namespace platform {
namespace {

// Debug keeps its console stream, verbosity, switch and log file in static state, so each test
// redirects the terminal to a temporary file and TearDown puts the settings back for the next one.
class LogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    terminal = std::tmpfile();
    ASSERT_NE(terminal, nullptr);
    Debug::SetConsoleStream(terminal);
    folder = testing_support::MakeTempDir("log");
  }
  void TearDown() override {
    // The stream is handed back before fclose below, so Debug never holds a closed FILE.
    Debug::SetConsoleStream(nullptr);
    Debug::SetVerbose(false);
    Debug::SetEnabled(true);
    Debug::OpenLogFile("");
    std::fclose(terminal);
    std::filesystem::remove_all(folder);
  }
  // Reads from the start, so a second call returns the earlier output again along with the new.
  // The loop ends at end of file, where C allows a stream to change from reading to writing, so
  // later log lines append after what was read.
  std::string Terminal() {
    std::fflush(terminal);
    std::rewind(terminal);
    std::string text;
    char buf[256];
    while (size_t n = std::fread(buf, 1, sizeof buf, terminal)) text.append(buf, n);
    return text;
  }
  static std::string Read(const std::string& file) {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // The order matters: tests pick lines by position, such as got[3] for the game's error and
  // Lines()[1] for the program's warning.
  void WriteOneOfEach() {
    Debug::Write(LogLevel::Log, "program log", LogOrigin::Program);
    Debug::Write(LogLevel::Warning, "program warning", LogOrigin::Program);
    Debug::Write(LogLevel::Error, "program error", LogOrigin::Program);
    Debug::LogError("内容为空！！！！！");  // a game line: this file is not under src/platform
    Debug::Log("存数据   {\"gLands\":[]}");
  }

  std::FILE* terminal = nullptr;
  std::string folder;
};

TEST_F(LogTest, TheTerminalShowsOnlyTheProgramsWarningsAndErrorsUnlessVerbose) {
  MemoryLogSink sink;
  WriteOneOfEach();
  EXPECT_EQ(Terminal(), "[warn] program warning\n[error] program error\n");
  EXPECT_EQ(sink.Lines().size(), 5u);  // attached sinks get everything

  Debug::SetVerbose(true);
  WriteOneOfEach();
  // This text still begins with the two lines of the first round, hence the searches instead of an
  // exact comparison.
  const std::string all = Terminal();
  EXPECT_NE(all.find("[log] program log"), std::string::npos);
  EXPECT_NE(all.find("[error] 内容为空！！！！！"), std::string::npos);
  EXPECT_NE(all.find("[log] 存数据"), std::string::npos);
}

TEST_F(LogTest, TheLogFileKeepsEveryLineWithItsTimeAndMovesABigFileAside) {
  const std::string file = folder + "/sub/idlefarm.log";
  ASSERT_TRUE(Debug::OpenLogFile(file));
  WriteOneOfEach();
  Debug::OpenLogFile("");
  std::istringstream lines(Read(file));
  std::string line;
  std::vector<std::string> got;
  while (std::getline(lines, line)) got.push_back(line);
  ASSERT_EQ(got.size(), 5u);
  // "2026-12-26 04:10:00.123 [error] 内容为空！！！！！"
  EXPECT_EQ(got[3].size(), 23 + std::string(" [error] 内容为空！！！！！").size());
  // The time takes 23 characters: ten for the date, a space, twelve for the clock with
  // milliseconds. Positions 4, 13 and 19 hold the first dash, the first colon and the point.
  EXPECT_EQ(got[3].substr(4, 1) + got[3].substr(13, 1) + got[3].substr(19, 1), "-:.");
  EXPECT_EQ(got[3].substr(23), " [error] 内容为空！！！！！");
  EXPECT_EQ(got[0].substr(23), " [log] program log");

  // Adds 5,242,880 bytes. The temporary stream closes at the end of the statement, so the full
  // size is on disk when the log is reopened and the old file becomes ".1".
  std::ofstream(file, std::ios::app) << std::string(5 << 20, 'x');
  ASSERT_TRUE(Debug::OpenLogFile(file));
  Debug::Log("fresh");
  Debug::OpenLogFile("");
  EXPECT_TRUE(std::filesystem::exists(file + ".1"));
  EXPECT_LT(std::filesystem::file_size(file), 100u);
  std::ofstream(folder + "/plain");  // a file where the log's folder would be
  EXPECT_FALSE(Debug::OpenLogFile(folder + "/plain/idlefarm.log"));
}

TEST_F(LogTest, TheReleaseSwitchSilencesTheGameNotTheProgram) {
  MemoryLogSink sink;
  Debug::SetEnabled(false);
  WriteOneOfEach();
  // Both game lines are dropped before the sinks. The program's plain line still reaches the sink
  // as entry 0, though the terminal omits it.
  ASSERT_EQ(sink.Lines().size(), 3u);
  EXPECT_EQ(sink.Lines()[1].text, "program warning");
  EXPECT_EQ(Terminal(), "[warn] program warning\n[error] program error\n");
}

// The last "src" folder in the path decides: a checkout below some other src/platform still counts
// src/net as the game's. Both src/platform and src/app belong to the program, while tests/app does
// not.
TEST_F(LogTest, TheOriginFollowsTheFolderOfTheSourceFile) {
  const std::pair<const char*, LogOrigin> cases[] = {
      {"../../src/platform/render/Renderer.cpp", LogOrigin::Program},
      {"/home/me/idlefarm/src/app/main.cpp", LogOrigin::Program},
      {"src/platform/http/HttpClient.cpp", LogOrigin::Program},
      {"../../src/ui/GameViewTool.cpp", LogOrigin::Game},
      {"/home/me/src/platform/idlefarm/src/net/HttpRoutine.cpp", LogOrigin::Game},
      {"../../tests/app/DriverTest.cpp", LogOrigin::Game},
      {"main.cpp", LogOrigin::Game},
  };
  for (const auto& [file, origin] : cases) EXPECT_EQ(Debug::OriginOf(file), origin) << file;
}

}  // namespace
}  // namespace platform
