// The engine's log: `Debug::Log`, `LogWarning`, `LogError`, written to a set of sinks.
//
// Every line has an origin, taken from where it was written: lines from the game's folders are
// the game's own log (`LogOrigin::Game`); lines from the engine, the platform layers and the
// front ends (src/platform, src/app) are the program's notices to whoever runs it
// (`LogOrigin::Program`: a server it cannot reach, a missing sprite, no sound).
//   - the terminal (stderr) shows the program's warnings and errors only; `SetVerbose(true)`
//     shows every line there;
//   - `OpenLogFile` keeps every line, with its local time, in a file (the client's data folder);
//   - attached sinks (tests' `MemoryLogSink`, the driver's "log" command) get every line.
// `Debug::SetEnabled(false)` switches the game's lines off (release builds); the program's
// notices stay.
#pragma once

#include <cstdio>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class LogLevel { Log, Warning, Error };
enum class LogOrigin { Game, Program };

class ILogSink {
 public:
  virtual ~ILogSink() = default;
  virtual void Write(LogLevel level, std::string_view text) = 0;
};

class Debug {
 public:
  // The caller's source file. Not std::source_location: clang 14 with GCC's standard library
  // has none, while both compilers fill __builtin_FILE() in at the call.
  static void Log(std::string_view text, const char* file = __builtin_FILE()) {
    Write(LogLevel::Log, text, OriginOf(file));
  }
  static void LogWarning(std::string_view text, const char* file = __builtin_FILE()) {
    Write(LogLevel::Warning, text, OriginOf(file));
  }
  static void LogError(std::string_view text, const char* file = __builtin_FILE()) {
    Write(LogLevel::Error, text, OriginOf(file));
  }
  static void Write(LogLevel level, std::string_view text, LogOrigin origin = LogOrigin::Game);
  // Program for a source file under src/platform/ or src/app/, Game otherwise.
  static LogOrigin OriginOf(std::string_view sourceFile);

  static void SetEnabled(bool on);
  static bool IsEnabled();
  static void AddSink(ILogSink* sink);
  static void RemoveSink(ILogSink* sink);
  // The terminal is on at start; front ends that own stderr (the driver) switch it off.
  static void SetConsoleSink(bool on);
  // Every line on the terminal, not only the program's warnings and errors.
  static void SetVerbose(bool on);
  // Where the terminal's lines go (stderr; tests pass a file of their own).
  static void SetConsoleStream(std::FILE* stream);
  // Appends every line to `path` from now on (its folder is made); false when it cannot be
  // opened. A file past a few megabytes is moved to "<path>.1" first. "" closes the file.
  static bool OpenLogFile(const std::string& path);
};

// Keeps every line it is given; for tests and for the driver's "log" command.
class MemoryLogSink : public ILogSink {
 public:
  struct Line {
    LogLevel level;
    std::string text;
  };
  MemoryLogSink() { Debug::AddSink(this); }
  ~MemoryLogSink() override { Debug::RemoveSink(this); }
  MemoryLogSink(const MemoryLogSink&) = delete;
  MemoryLogSink& operator=(const MemoryLogSink&) = delete;

  void Write(LogLevel level, std::string_view text) override;
  std::vector<Line> Lines() const;
  // Whether any line contains the text (at the level, when one is given).
  bool Contains(std::string_view text) const;
  bool Contains(LogLevel level, std::string_view text) const;
  size_t Count(std::string_view text) const;
  void Clear();

 private:
  mutable std::mutex mutex_;
  std::vector<Line> lines_;
};

}  // namespace platform
