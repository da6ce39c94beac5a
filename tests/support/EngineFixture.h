// A fresh engine per test with manual clocks, a temporary data folder and a log sink.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace testing_support {

inline std::string MakeTempDir(const std::string& tag) {
  auto base = std::filesystem::temp_directory_path() /
              ("idlefarm-" + tag + "-" + std::to_string(::getpid()) + "-" +
               std::to_string(reinterpret_cast<uintptr_t>(&tag)));
  std::filesystem::remove_all(base);
  std::filesystem::create_directories(base);
  return base.string();
}

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dataDir = MakeTempDir("data");
    platform::EngineOptions o;
    o.realClock = &real;
    o.wallClock = &wall;
    o.persistentDataPath = dataDir;
    o.assetsPath = assetsPath();
    o.generatedAssetsPath = generatedAssetsPath();
    engine = std::make_unique<platform::Engine>(o);
    platform::Debug::SetEnabled(true);  // a release-kind case before this one switched it off
  }
  void TearDown() override {
    engine.reset();
    std::filesystem::remove_all(dataDir);
  }
  // The assets/ folder beside the test sources.
  virtual std::string assetsPath() { return IDLEFARM_TEST_DATA "/assets"; }
  // The build's generated assets (encrypted tables): none unless a test uses the game's own.
  virtual std::string generatedAssetsPath() { return "-"; }
  void Frames(int n, float dt = 0.02f) {
    for (int i = 0; i < n; ++i) engine->Frame(dt);
  }

  platform::ManualRealClock real;
  platform::ManualWallClock wall{1700000000, 8 * 3600};
  platform::MemoryLogSink log;
  std::string dataDir;
  std::unique_ptr<platform::Engine> engine;
};

}  // namespace testing_support
