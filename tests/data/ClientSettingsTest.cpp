/*
 * Checks that an integer client setting is accepted only when the whole string is a number in
 * range; the bad values tried give the caller's default and an error quoting the raw text, while
 * an absent key defaults silently.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/Log.h"
#include "state/ClientSettings.h"

namespace {

using game::ClientSettings;

class ClientSettingsInt : public ::testing::Test {
 protected:
  void TearDown() override { ClientSettings::ClearOverrides(); }
};

TEST_F(ClientSettingsInt, AWholeNumberIsReadAndAnythingElseIsLoggedAndDefaulted) {
  platform::MemoryLogSink log;
  ClientSettings::Set("testSeconds", "45");
  EXPECT_EQ(ClientSettings::Get().Int("testSeconds", 30), 45);
  EXPECT_EQ(ClientSettings::Get().Int("testUnsetSeconds", 30), 30);  // absent: the default
  EXPECT_TRUE(log.Lines().empty());
  // The last value is all digits but too large for a 32-bit integer, so overflow is handled like
  // malformed text.
  for (const char* bad : {"45s", " 45", "+45", "4.5", "99999999999"}) {
    SCOPED_TRACE(bad);
    ClientSettings::Set("testSeconds", bad);
    EXPECT_EQ(ClientSettings::Get().Int("testSeconds", 30), 30);
    EXPECT_TRUE(log.Contains(
        platform::LogLevel::Error,
        std::string("client setting testSeconds is not a whole number: \"") + bad + "\""));
  }
}

}  // namespace
