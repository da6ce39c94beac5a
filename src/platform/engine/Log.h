// The engine's log: `Debug::Log`, `LogWarning`, `LogError`, written to a set of sinks.
// The default sink prints readable lines to stderr; tests attach a `MemoryLogSink`.
// `Debug::SetEnabled(false)` switches all output off (release builds).
#pragma once

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class LogLevel { Log, Warning, Error };

class ILogSink {
 public:
  virtual ~ILogSink() = default;
  virtual void Write(LogLevel level, std::string_view text) = 0;
};

class Debug {
 public:
  static void Log(std::string_view text) { Write(LogLevel::Log, text); }
  static void LogWarning(std::string_view text) { Write(LogLevel::Warning, text); }
  static void LogError(std::string_view text) { Write(LogLevel::Error, text); }
  static void Write(LogLevel level, std::string_view text);

  static void SetEnabled(bool on);
  static bool IsEnabled();
  static void AddSink(ILogSink* sink);
  static void RemoveSink(ILogSink* sink);
  // The stderr sink is attached at start; front ends that own stderr may detach it.
  static void SetConsoleSink(bool on);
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
