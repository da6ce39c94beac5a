/*
 * Runs a program as a child process and ends it with the object that owns it. ServerProcess picks
 * a port, writes it into a settings file, starts a ChildProcess on that file and is ready only
 * once the health page answers. Kill is the one place where a child is waited for.
 */
#include "ServerProcess.h"

#include <fcntl.h>
#include <httplib.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <stdexcept>
#include <thread>

namespace server::testing {

ChildProcess::ChildProcess(const std::string& program, const std::vector<std::string>& args,
                           const std::filesystem::path& logFile) {
  std::vector<std::string> words = {program};
  words.insert(words.end(), args.begin(), args.end());
  pid_ = fork();
  if (pid_ < 0) throw std::runtime_error("cannot start " + program);
  if (pid_ == 0) {
    int log = open(logFile.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    if (log >= 0) {
      dup2(log, STDOUT_FILENO);
      dup2(log, STDERR_FILENO);
    }
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    execv(program.c_str(), argv.data());
    // Reached only when execv failed. _exit skips the exit handlers and stream buffers copied from
    // the test process, which would otherwise run and be written a second time.
    _exit(127);
  }
}

ChildProcess::~ChildProcess() {
  if (pid_ > 0) Kill(SIGTERM);
}

// pid_ stays positive until this has waited, even if the child ended by itself. The system does
// not reuse the pid of a child not yet waited for, so the signal cannot reach another process. A
// second call does nothing.
void ChildProcess::Kill(int signal) {
  if (pid_ <= 0) return;
  ::kill(pid_, signal);
  int status = 0;
  waitpid(pid_, &status, 0);
  pid_ = -1;
}

int FreePort() {
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 makes bind choose a free port; getsockname then tells which.
  address.sin_port = 0;
  socklen_t size = sizeof address;
  if (bind(fd, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
      getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
    close(fd);
    throw std::runtime_error("no free port");
  }
  close(fd);
  return ntohs(address.sin_port);
}

bool WaitForHealth(int port) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
  while (std::chrono::steady_clock::now() < deadline) {
    httplib::Client client("127.0.0.1", port);
    client.set_connection_timeout(1);
    if (auto reply = client.Get("/healthz"); reply && reply->status == 200) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return false;
}

ServerProcess::ServerProcess(nlohmann::json settings, const std::filesystem::path& dir,
                             const std::string& name) {
  port_ = FreePort();
  settings["listen"] = "127.0.0.1:" + std::to_string(port_);
  std::filesystem::path file = dir / (name + ".json");
  std::ofstream(file) << settings.dump(2);
  process_ = std::make_unique<ChildProcess>(IDLEFARM_SERVER_BINARY,
                                            std::vector<std::string>{"--config", file.string()},
                                            dir / (name + ".log"));
  // A throw here skips ~ServerProcess, but process_ is already built and its destructor ends the
  // child.
  if (!WaitForHealth(port_)) throw std::runtime_error(name + " did not start; see its log");
}

}  // namespace server::testing
