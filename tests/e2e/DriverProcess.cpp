/*
 * Starts the client as a child process with three pipes on its standard streams and trades one
 * command line for one JSON answer line. Send writes the command, and ReadLine collects the answer
 * in outBuffer_, which keeps bytes beyond the first newline for the next call. Whatever waits on
 * the client also empties its error pipe into errText_. A pid_ above zero means a child that has
 * not been reaped; WaitForExit and Crash set it to -1, after which Send throws.
 */
#include "e2e/DriverProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>

extern char** environ;

namespace e2e {

namespace {

using Clock = std::chrono::steady_clock;

// Goes negative once `end` has passed, so callers test for <= 0.
double SecondsLeft(Clock::time_point end) {
  return std::chrono::duration<double>(end - Clock::now()).count();
}

}  // namespace

DriverProcess::DriverProcess(const std::string& dataDir, const std::string& serverUrl,
                             const std::vector<std::string>& extra) {
  int in[2], out[2], err[2];
  if (pipe(in) != 0 || pipe(out) != 0 || pipe(err) != 0) throw std::runtime_error("pipe() failed");
  std::vector<std::string> args = {IDLEFARM_CLIENT_BINARY,
                                   "--headless",
                                   "--driver",
                                   "--data-dir",
                                   dataDir,
                                   "--server",
                                   serverUrl};
  args.insert(args.end(), extra.begin(), extra.end());
  std::vector<char*> argv;
  // argv points into the strings of args, so args must not change from here until the spawn.
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, in[0], 0);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  posix_spawn_file_actions_adddup2(&actions, err[1], 2);
  // The child keeps only streams 0, 1 and 2. A leftover copy of in[1] would stop it from ever
  // seeing its input end.
  for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]})
    posix_spawn_file_actions_addclose(&actions, fd);
  int failed = posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // With the parent's copies of the child's ends closed, out_ reports a hang-up when the client
  // ends.
  close(in[0]);
  close(out[1]);
  close(err[1]);
  in_ = in[1];
  out_ = out[0];
  err_ = err[0];
  // DrainErrors reads until nothing is left; on a blocking pipe that last read would hang.
  fcntl(err_, F_SETFL, fcntl(err_, F_GETFL) | O_NONBLOCK);
  if (failed != 0) {
    pid_ = -1;
    throw std::runtime_error(std::string("cannot start ") + IDLEFARM_CLIENT_BINARY);
  }
}

DriverProcess::~DriverProcess() {
  if (pid_ > 0) {
    // Send throws when the client is gone or silent, and a destructor must not let that out.
    try {
      Send("quit", 10);
    } catch (const std::exception&) {
    }
    if (WaitForExit(10) < 0 && pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
  }
  for (int fd : {in_, out_, err_})
    if (fd >= 0) close(fd);
}

bool DriverProcess::ReadLine(std::string& line, double timeoutSeconds) {
  auto end = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                std::chrono::duration<double>(timeoutSeconds));
  for (;;) {
    // Looked at before the deadline, so a line already buffered is returned even with no time
    // left. "a\nb" yields "a" and leaves "b".
    if (size_t nl = outBuffer_.find('\n'); nl != std::string::npos) {
      line = outBuffer_.substr(0, nl);
      outBuffer_.erase(0, nl + 1);
      return true;
    }
    double left = SecondsLeft(end);
    if (left <= 0) return false;
    pollfd fds[2] = {{out_, POLLIN, 0}, {err_, POLLIN, 0}};
    // The added millisecond rounds up: 0.0004 s left gives 1, not a zero wait that would spin.
    if (poll(fds, 2, static_cast<int>(left * 1000) + 1) < 0) return false;
    // A client blocked on a full error pipe could never write its answer.
    if (fds[1].revents) DrainErrors();
    if (fds[0].revents & (POLLIN | POLLHUP)) {
      char buffer[65536];
      ssize_t n = read(out_, buffer, sizeof buffer);
      if (n <= 0) return false;  // the client ended
      outBuffer_.append(buffer, static_cast<size_t>(n));
    }
  }
}

void DriverProcess::DrainErrors() {
  char buffer[65536];
  ssize_t n;
  while ((n = read(err_, buffer, sizeof buffer)) > 0)
    errText_.append(buffer, static_cast<size_t>(n));
}

std::string DriverProcess::ErrorText() {
  DrainErrors();
  return errText_;
}

nlohmann::json DriverProcess::Send(const std::string& command, double timeoutSeconds) {
  if (pid_ <= 0) throw std::runtime_error("the client has ended; cannot send: " + command);
  std::string line = command + "\n";
  if (write(in_, line.data(), line.size()) != static_cast<ssize_t>(line.size()))
    throw std::runtime_error("the client does not read its input: " + command);
  std::string answer;
  if (!ReadLine(answer, timeoutSeconds))
    throw std::runtime_error("no answer to \"" + command + "\"");
  // With exceptions off, bad input comes back as a discarded value.
  auto json = nlohmann::json::parse(answer, nullptr, false);
  if (json.is_discarded()) throw std::runtime_error("not JSON: " + answer);
  return json;
}

nlohmann::json DriverProcess::Ok(const std::string& command, double timeoutSeconds) {
  nlohmann::json answer = Send(command, timeoutSeconds);
  // An answer without "ok" counts as a failure.
  if (!answer.value("ok", false))
    throw std::runtime_error("\"" + command + "\" failed: " + answer.dump());
  return answer;
}

void DriverProcess::Crash() {
  if (pid_ <= 0) return;
  kill(pid_, SIGKILL);
  // Reaps the child, so the process is really gone on return.
  waitpid(pid_, nullptr, 0);
  pid_ = -1;
}

int DriverProcess::WaitForExit(double timeoutSeconds) {
  if (pid_ <= 0) return -1;
  auto end = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                std::chrono::duration<double>(timeoutSeconds));
  for (;;) {
    int status = 0;
    pid_t done = waitpid(pid_, &status, WNOHANG);
    if (done == pid_) {
      pid_ = -1;
      // A signal death becomes 128 plus its number: SIGKILL (9) gives 137.
      return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    if (SecondsLeft(end) <= 0) return -1;
    // Wait for the client's output to close (it does when the process ends) rather than spin.
    pollfd fd = {out_, POLLIN, 0};
    // Waits at most 50 ms, so waitpid and the deadline are checked regularly.
    poll(&fd, 1, 50);
    if (fd.revents & POLLIN) {
      char buffer[4096];
      ssize_t n = read(out_, buffer, sizeof buffer);
      // Kept for a later ReadLine.
      if (n > 0) outBuffer_.append(buffer, static_cast<size_t>(n));
    }
    DrainErrors();
  }
}

}  // namespace e2e
