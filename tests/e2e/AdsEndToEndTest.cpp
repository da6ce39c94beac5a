// Rewarded videos and the reward popup played through the headless driver in its own process
// against the server on loopback. The farm's entries (the collection popup's buttons, the
// speed-up) are what offer videos without the rest of the game.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "e2e/DriverProcess.h"
#include "e2e/LoopbackServer.h"
#include "platform/crypto/Random.h"

namespace fs = std::filesystem;

namespace {

// Every video entry of this build sits on the farm, which is not playable through the driver
// yet.
constexpr const char* kNoFarm = "the farm's collection and speed-up popups are not built yet";
constexpr const char* kNoEntry = "no video entry reachable through the driver without the farm";

class AdsEndToEndTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = fs::temp_directory_path() /
           ("idlefarm-ads-" + platform::crypto::RandomString(10, "abcdefghijklmnop"));
    fs::create_directories(root);
  }
  void TearDown() override {
    std::error_code error;
    fs::remove_all(root, error);
  }
  fs::path root;
};

TEST_F(AdsEndToEndTest, ARipeCowCollectedWithThePlainButton) {
  GTEST_SKIP() << kNoFarm;
}

TEST_F(AdsEndToEndTest, ARipeCowCollectedWithTheVideoButton) {
  GTEST_SKIP() << kNoFarm;
}

TEST_F(AdsEndToEndTest, ASpeedUpPaysTwentyDiamonds) {
  GTEST_SKIP() << kNoFarm;
}

TEST_F(AdsEndToEndTest, AnAllowanceOfZeroRefusesWithItsTip) {
  GTEST_SKIP() << kNoEntry;
}

TEST_F(AdsEndToEndTest, AVideoClosedEarlyGrantsNothing) {
  GTEST_SKIP() << kNoEntry;
}

}  // namespace
