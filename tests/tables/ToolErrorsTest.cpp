// The table tool stops the build on a broken source: a non-zero exit code, a message that
// names the file and the line to fix, and no table written.
#include <gtest/gtest.h>

#include "TableFiles.h"

using namespace tables_test;

namespace {

// Runs the table tool as a child process on bad input and judges it by exit code and message. Each
// test puts its files in a ScratchFolder and builds the command line with 2>&1, because
// RunCommand's pipe carries standard output alone and the message would otherwise be missed.
// Broken JSON has to be reported with its path and line, unusable settings with the settings path
// and the key's name.
TEST(TablesTool, RefusesBrokenJsonNamingTheFileAndLine) {
  struct Case {
    const char* file;
    const char* text;
    const char* line;  // where the message must point
  };
  const Case cases[] = {
      {"trailing_comma.json", "{\n  \"levelDatas\": [\n    { \"level\": 1 },\n  ]\n}\n", ":4:"},
      {"cut_short.json", "{\n  \"msgs\": [\n    { \"msgTipID\": 0", ":3:"},
      {"comment.json", "{\n  // designers' note\n  \"a\": 1\n}\n", ":2:"},
      {"two_documents.json", "{ \"a\": 1 }\n{ \"b\": 2 }\n", ":2:"},
      {"empty.json", "", ":1:"},
  };
  ScratchFolder scratch("broken");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const fs::path source = scratch.path() / c.file;
    const fs::path output = scratch.path() / "out.txt";
    WriteFile(source, c.text);
    const CommandResult result =
        RunCommand(ToolCommand() + " --config " + Quoted(ClientSettingsFile()) + " -o " +
                   Quoted(output) + " " + Quoted(source) + " 2>&1");
    EXPECT_NE(result.exitCode, 0);
    EXPECT_NE(result.output.find(source.string() + c.line), std::string::npos) << result.output;
    EXPECT_FALSE(fs::exists(output));
  }
}

TEST(TablesTool, RefusesSettingsWithoutAUsableTableKey) {
  ScratchFolder scratch("settings");
  const fs::path source = scratch.path() / "ok.json";
  WriteFile(source, "{}");
  // The source is valid JSON, so only the settings can cause the refusal: first without the key,
  // then with one of five characters.
  for (const char* settings : {"{ \"releaseBaseUrl\": \"x\" }", "{ \"tableKey\": \"short\" }"}) {
    SCOPED_TRACE(settings);
    const fs::path config = scratch.path() / "client.json";
    WriteFile(config, settings);
    const CommandResult result =
        RunCommand(ToolCommand() + " --config " + Quoted(config) + " " + Quoted(source) + " 2>&1");
    EXPECT_NE(result.exitCode, 0);
    EXPECT_NE(result.output.find(config.string()), std::string::npos) << result.output;
    EXPECT_NE(result.output.find("tableKey"), std::string::npos) << result.output;
  }
}

}  // namespace
