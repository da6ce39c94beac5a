// An idlefarm-server process (or any program) started by a test: its own settings file and
// port, ended by the test (SIGTERM, or SIGKILL to play a crash) and always when it goes out
// of scope.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace server::testing {

class ChildProcess {
 public:
  // Starts `program` with `args`; its output goes to `logFile`.
  ChildProcess(const std::string& program, const std::vector<std::string>& args,
               const std::filesystem::path& logFile);
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  void Kill(int signal);  // sends the signal and waits for the process to end
  bool Running() const { return pid_ > 0; }

 private:
  pid_t pid_ = -1;
};

// A free TCP port on 127.0.0.1 at the time of asking.
int FreePort();

// Waits (a few seconds at most) until http://127.0.0.1:port/healthz answers 200.
bool WaitForHealth(int port);

// idlefarm-server serving `settings` (laid over nothing: give every key the test needs) on
// its own port; waits until it answers.
class ServerProcess {
 public:
  ServerProcess(nlohmann::json settings, const std::filesystem::path& dir, const std::string& name);
  int port() const { return port_; }
  void Kill(int signal) { process_->Kill(signal); }

 private:
  int port_ = 0;
  std::unique_ptr<ChildProcess> process_;
};

}  // namespace server::testing
