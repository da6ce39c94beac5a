/*
 * Sends text commands to app::Driver and checks both the JSON answers and their effect on a
 * running engine. The fixture builds the driver on the engine and two settable clocks, and
 * Screen() puts a loaded prefab into the scene for commands that address nodes by path. Most
 * checks pass one line to Run; the last test feeds a whole stream through Serve, which writes one
 * JSON line per command until quit.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "app/Driver.h"
#include "launch/ComponentTypes.h"
#include "platform/engine/Resources.h"
#include "platform/ui/Selectable.h"
#include "support/EngineFixture.h"

namespace {

using nlohmann::ordered_json;

class DriverTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Comes before any prefab is loaded, as loading has to know the component types by name.
    game::RegisterComponentTypes();
    platform::Screen::SetSize(1080, 1920);
    real.Set(0);
    driver = std::make_unique<app::Driver>(*engine, real, wall);
  }
  void TearDown() override {
    // The driver refers to the engine, so it has to go before the base class tears that down.
    driver.reset();
    EngineTest::TearDown();
  }
  ordered_json Run(const std::string& line) { return driver->Run(line); }
  platform::GameObject* Screen() {
    auto* s =
        platform::Instantiate(platform::Resources::Load<platform::GameObject>("Prefabs/Screen"));
    Frames(1);
    return s;
  }
  std::unique_ptr<app::Driver> driver;
};

TEST_F(DriverTest, TapsGoThroughTheRealInputPathAndAreRefusedWhenCovered) {
  auto* screen = Screen();
  int clicks = 0;
  screen->FindChild("play")->GetComponent<platform::Button>()->onClick += [&] { ++clicks; };
  auto r = Run("tap Screen/play");
  EXPECT_TRUE(r["ok"]) << r.dump();
  EXPECT_EQ(clicks, 1);
  // The node exists but lies under a popup; the error names the node that would have been hit.
  r = Run("tap Screen/covered");
  EXPECT_FALSE(r["ok"]);
  EXPECT_NE(r["error"].get<std::string>().find("Screen/popup would receive the tap"),
            std::string::npos)
      << r.dump();
  EXPECT_FALSE(Run("tap Screen/nothing")["ok"]);
}

TEST_F(DriverTest, ReadsTextsAndTreesAndWaitsForConditions) {
  Screen();
  EXPECT_EQ(Run("text Screen/play")["text"], "开始游戏");
  auto tree = Run("tree Screen")["tree"];
  EXPECT_EQ(tree["children"].size(), 3u);
  // Part of the text is enough: the node reads "开始游戏".
  EXPECT_TRUE(Run("until text Screen/play 开始 1")["ok"]);
  auto late = Run("until exists Screen/missing 0.5");
  EXPECT_FALSE(late["ok"]);
  EXPECT_NE(late["error"].get<std::string>().find("not reached"), std::string::npos);
}

TEST_F(DriverTest, MovesTheClocksAndAnswersEveryLineInJson) {
  double before = wall.UnixSeconds();
  EXPECT_TRUE(Run("clock advance 86400")["ok"]);
  // The tolerance allows for frames run by the command itself.
  EXPECT_NEAR(wall.UnixSeconds() - before, 86400, 1);
  double realBefore = real.Seconds();
  EXPECT_TRUE(Run("background 600")["ok"]);
  EXPECT_NEAR(real.Seconds() - realBefore, 600, 1);
  platform::Debug::Log("something happened");
  auto lines = Run("log")["lines"];
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back()["text"], "something happened");
  EXPECT_TRUE(Run("log")["lines"].empty());  // only what is new since the last call

  std::istringstream in("frames 2\nbogus\n\n# a comment\nwait x\nquit\nframes 1\n");
  std::ostringstream out;
  driver->Serve(in, out);
  std::istringstream answers(out.str());
  std::vector<ordered_json> got;
  for (std::string line; std::getline(answers, line);) got.push_back(ordered_json::parse(line));
  // The answers belong to frames, bogus, wait and quit; the empty line and the comment give none.
  ASSERT_EQ(got.size(), 4u);  // nothing after quit
  EXPECT_TRUE(got[0]["ok"]);
  EXPECT_FALSE(got[1]["ok"]);
  EXPECT_NE(got[2]["error"].get<std::string>().find("SECONDS must be a number"), std::string::npos);
  EXPECT_TRUE(driver->done());
}

}  // namespace
