/*
 * Takes each line from Debug::Write and fans it out to the terminal, the open log file and the
 * attached sinks, all under one mutex that also guards their settings. The shared state is a
 * single LogState behind State(); only the switch for the game's lines is atomic and read outside
 * the lock. MemoryLogSink is a sink with a mutex of its own, so its lines can be read while other
 * threads log.
 */
#include "platform/engine/Log.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>

namespace platform {
namespace {

constexpr uintmax_t kLogFileLimit = 4u << 20;  // bytes before the file is moved aside

const char* Tag(LogLevel level) {
  return level == LogLevel::Error ? "error" : level == LogLevel::Warning ? "warn" : "log";
}

struct LogState {
  std::mutex mutex;
  std::vector<ILogSink*> sinks;
  std::FILE* console = stderr;
  bool consoleOn = true;
  bool verbose = false;
  std::FILE* file = nullptr;
  std::atomic<bool> enabled{true};
};

// A local static is built on first use, so code that logs during static initialisation finds it
// ready.
LogState& State() {
  static LogState state;
  return state;
}

void WriteStamped(std::FILE* f, LogLevel level, std::string_view text) {
  using namespace std::chrono;
  const auto now = system_clock::now();
  const std::time_t seconds = system_clock::to_time_t(now);
  // Only the part below a second is kept: 1700000000042 ms gives 42, printed as ".042".
  const auto millis = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
  std::tm local{};
  localtime_r(&seconds, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", &local);
  // A string_view need not end in a null, so its length is passed along through %.*s.
  std::fprintf(f, "%s.%03d [%s] %.*s\n", stamp, static_cast<int>(millis), Tag(level),
               static_cast<int>(text.size()), text.data());
  std::fflush(f);  // a crash must not take the last lines with it
}

}  // namespace

LogOrigin Debug::OriginOf(std::string_view file) {
  // The last "src/" of the path is the project's own (the checkout may sit under a "src" too).
  const size_t src = file.rfind("src/");
  if (src == std::string_view::npos) return LogOrigin::Game;
  const std::string_view rest = file.substr(src + 4);
  return rest.starts_with("platform/") || rest.starts_with("app/") ? LogOrigin::Program
                                                                   : LogOrigin::Game;
}

void Debug::Write(LogLevel level, std::string_view text, LogOrigin origin) {
  auto& s = State();
  // Tested before the lock, so a switched-off game line costs no locking.
  if (origin == LogOrigin::Game && !s.enabled.load(std::memory_order_relaxed)) return;
  std::lock_guard lock(s.mutex);
  if (s.consoleOn && (s.verbose || (origin == LogOrigin::Program && level != LogLevel::Log)))
    std::fprintf(s.console, "[%s] %.*s\n", Tag(level), static_cast<int>(text.size()), text.data());
  if (s.file) WriteStamped(s.file, level, text);
  // Sinks run with the mutex held, so a sink's Write must not call back into Debug to log or to
  // add and remove sinks: the mutex is not recursive.
  for (auto* sink : s.sinks) sink->Write(level, text);
}

void Debug::SetEnabled(bool on) {
  State().enabled = on;
}
bool Debug::IsEnabled() {
  return State().enabled;
}

void Debug::AddSink(ILogSink* sink) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  s.sinks.push_back(sink);
}

void Debug::RemoveSink(ILogSink* sink) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  // Erases every entry for this sink. The lock waits out a Write in progress, so no call into the
  // sink is running or follows once this returns.
  std::erase(s.sinks, sink);
}

void Debug::SetConsoleSink(bool on) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  s.consoleOn = on;
}

void Debug::SetVerbose(bool on) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  s.verbose = on;
}

void Debug::SetConsoleStream(std::FILE* stream) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  s.console = stream ? stream : stderr;
}

bool Debug::OpenLogFile(const std::string& path) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  if (s.file) std::fclose(s.file);
  s.file = nullptr;
  if (path.empty()) return true;
  namespace fs = std::filesystem;
  std::error_code error;
  const fs::path file(path);
  if (file.has_parent_path()) fs::create_directories(file.parent_path(), error);
  // On failure file_size returns the largest uintmax_t, which passes the size test, so !error is
  // what rules out a missing file. The rename replaces an older ".1".
  if (fs::file_size(file, error) > kLogFileLimit && !error)
    fs::rename(file, fs::path(path + ".1"), error);
  s.file = std::fopen(path.c_str(), "a");
  return s.file != nullptr;
}

void MemoryLogSink::Write(LogLevel level, std::string_view text) {
  std::lock_guard lock(mutex_);
  lines_.push_back({level, std::string(text)});
}

std::vector<MemoryLogSink::Line> MemoryLogSink::Lines() const {
  std::lock_guard lock(mutex_);
  return lines_;
}

bool MemoryLogSink::Contains(std::string_view text) const {
  // Takes no lock here because Count locks the same non-recursive mutex.
  return Count(text) > 0;
}

bool MemoryLogSink::Contains(LogLevel level, std::string_view text) const {
  std::lock_guard lock(mutex_);
  return std::any_of(lines_.begin(), lines_.end(), [&](const Line& l) {
    return l.level == level && l.text.find(text) != std::string::npos;
  });
}

// Counts lines, not occurrences: a line holding the text twice adds one.
size_t MemoryLogSink::Count(std::string_view text) const {
  std::lock_guard lock(mutex_);
  return static_cast<size_t>(std::count_if(lines_.begin(), lines_.end(), [&](const Line& l) {
    return l.text.find(text) != std::string::npos;
  }));
}

void MemoryLogSink::Clear() {
  std::lock_guard lock(mutex_);
  lines_.clear();
}

}  // namespace platform
