#include "platform/engine/Log.h"

#include <algorithm>
#include <atomic>
#include <cstdio>

namespace platform {
namespace {

class ConsoleSink : public ILogSink {
 public:
  void Write(LogLevel level, std::string_view text) override {
    const char* tag = level == LogLevel::Error     ? "error"
                      : level == LogLevel::Warning ? "warn"
                                                   : "log";
    std::fprintf(stderr, "[%s] %.*s\n", tag, static_cast<int>(text.size()), text.data());
  }
};

struct LogState {
  std::mutex mutex;
  std::vector<ILogSink*> sinks;
  ConsoleSink console;
  bool consoleOn = true;
  std::atomic<bool> enabled{true};
};

LogState& State() {
  static LogState state;
  return state;
}

}  // namespace

void Debug::Write(LogLevel level, std::string_view text) {
  auto& s = State();
  if (!s.enabled.load(std::memory_order_relaxed)) return;
  std::lock_guard lock(s.mutex);
  if (s.consoleOn) s.console.Write(level, text);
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
  std::erase(s.sinks, sink);
}

void Debug::SetConsoleSink(bool on) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  s.consoleOn = on;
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
  return Count(text) > 0;
}

bool MemoryLogSink::Contains(LogLevel level, std::string_view text) const {
  std::lock_guard lock(mutex_);
  return std::any_of(lines_.begin(), lines_.end(), [&](const Line& l) {
    return l.level == level && l.text.find(text) != std::string::npos;
  });
}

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
