// The headless automation driver: one command per line in, one JSON object per line out
// ({"ok":true,…} or {"ok":false,"error":"…"}). It plays the real game through the same frame
// loop and the same input path a player uses. Layers add their own commands with Add().
#pragma once

#include <functional>
#include <iosfwd>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/engine/Clock.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace app {

class DriverError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A command's argument as a number (a whole one for WholeArg); a DriverError naming `what`
// when the text is not one.
float NumberArg(const std::string& text, const char* what);
int WholeArg(const std::string& text, const char* what);

class Driver {
 public:
  using Args = std::vector<std::string>;
  // A command fills `out` with its answer members; it throws DriverError for a refusal.
  using Command = std::function<void(const Args& args, nlohmann::ordered_json& out)>;

  // The clocks are the engine's: the driver moves the wall clock (and, while the game is in the
  // background, real time too) by hand.
  Driver(platform::Engine& engine, platform::ManualRealClock& real,
         platform::ManualWallClock& wall);

  void Add(const std::string& name, std::string usage, Command command);
  // A condition of "until NAME ARGS… [TIMEOUT]": `args` words after the name, then a test.
  using Condition = std::function<std::function<bool()>(const Args& args)>;
  void AddCondition(const std::string& name, size_t args, Condition condition);
  // Runs one line; returns the answer object. "quit" sets done().
  nlohmann::ordered_json Run(const std::string& line);
  // Reads lines until the input ends or "quit"; answers one JSON line each.
  void Serve(std::istream& in, std::ostream& out);
  bool done() const { return done_; }

  // One frame of 1/60 s (the driver's unit of game time).
  void Step(int frames = 1);
  static constexpr float kFrame = 1.f / 60.f;

 private:
  struct Entry {
    std::string usage;
    Command run;
  };
  void AddBuiltins();
  // Steps frames until `ready` holds, at most `timeoutSeconds` of game time; false on timeout.
  bool StepUntil(const std::function<bool()>& ready, float timeoutSeconds);

  platform::Engine& engine_;
  platform::ManualRealClock& real_;
  platform::ManualWallClock& wall_;
  platform::MemoryLogSink log_;
  size_t logSeen_ = 0;
  std::map<std::string, Entry> commands_;
  std::map<std::string, std::pair<size_t, Condition>> conditions_;
  bool done_ = false;
};

// Splits a command line into words; "double quotes" keep spaces together.
std::vector<std::string> SplitCommand(const std::string& line);

}  // namespace app
