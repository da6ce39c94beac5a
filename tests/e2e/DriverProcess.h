// The game as a player's device runs it: `idlefarm --headless --driver` in its own process,
// with its own data folder, spoken to one command line at a time over its standard streams.
#pragma once

#include <sys/types.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace e2e {

class DriverProcess {
 public:
  // Starts the client against `serverUrl` with `dataDir` as its persistent folder; `extra`
  // flags are passed on ("--set", "KEY=VALUE", …).
  DriverProcess(const std::string& dataDir, const std::string& serverUrl,
                const std::vector<std::string>& extra = {});
  // Quits the client if it still runs (killing it when it does not end).
  ~DriverProcess();
  DriverProcess(const DriverProcess&) = delete;
  DriverProcess& operator=(const DriverProcess&) = delete;

  // Sends one command and returns its answer; throws std::runtime_error when no answer comes
  // within `timeoutSeconds` of real time or the client ended.
  nlohmann::json Send(const std::string& command, double timeoutSeconds = 120);
  // Sends the command and throws unless the answer says "ok".
  nlohmann::json Ok(const std::string& command, double timeoutSeconds = 120);

  // Ends the client as a crash would: at once, with no quit and no last save.
  void Crash();
  // Waits for the client to end by itself; its exit status, or -1 on timeout.
  int WaitForExit(double timeoutSeconds = 30);
  bool running() const { return pid_ > 0; }
  // What the client wrote on standard error (its log when the console sink is on).
  std::string ErrorText();

 private:
  bool ReadLine(std::string& line, double timeoutSeconds);
  void DrainErrors();

  pid_t pid_ = -1;
  int in_ = -1, out_ = -1, err_ = -1;
  std::string outBuffer_, errText_;
};

}  // namespace e2e
