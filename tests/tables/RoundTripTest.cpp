// The tables the build made decrypt back to their JSON sources, byte for byte: with the
// project's crypto layer (as the game reads them), with the stock openssl command line (so a
// designer can read them without our code), and with the tool's own --decrypt mode.
#include <gtest/gtest.h>

#include "TableFiles.h"
#include "platform/crypto/Des.h"
#include "platform/crypto/Encoding.h"

using namespace tables_test;

namespace {

TEST(BuiltTables, AreOneLineOfUppercaseHexThatDecryptsToTheSource) {
  const std::string key = TableKey();
  for (const std::string& name : kTableNames) {
    SCOPED_TRACE(name);
    const std::string resource = ReadFile(BuiltTable(name));
    ASSERT_FALSE(resource.empty()) << BuiltTable(name);
    // The game's reader takes hex digits and nothing else: no line break at the end.
    EXPECT_EQ(resource.find_first_not_of("0123456789ABCDEF"), std::string::npos);
    const std::string plain =
        platform::crypto::DesCbcDecrypt(platform::crypto::FromHex(resource), key, key);
    EXPECT_EQ(plain, ReadFile(SourceTable(name)));
  }
}

TEST(BuiltTables, DecryptWithTheStockOpensslCommandLine) {
  if (!OnPath("openssl")) GTEST_SKIP() << "openssl is not on PATH";
  const std::string keyHex = platform::crypto::ToHexLower(TableKey());
  ScratchFolder scratch("openssl");
  for (const std::string& name : kTableNames) {
    SCOPED_TRACE(name);
    const fs::path cipher = scratch.path() / (name + ".bin");
    WriteFile(cipher, platform::crypto::FromHex(ReadFile(BuiltTable(name))));
    const CommandResult result =
        RunCommand("openssl enc -d -des-cbc -provider legacy -provider default -K " + keyHex +
                   " -iv " + keyHex + " -in " + Quoted(cipher));
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.output, ReadFile(SourceTable(name)));
  }
}

TEST(TablesTool, DecryptModeGivesTheSourceBack) {
  for (const std::string& name : kTableNames) {
    SCOPED_TRACE(name);
    const CommandResult result =
        RunCommand(ToolCommand() + " --decrypt --config " + Quoted(ClientSettingsFile()) + " " +
                   Quoted(BuiltTable(name)));
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.output, ReadFile(SourceTable(name)));
  }
}

}  // namespace
