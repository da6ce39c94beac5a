#include "server/RequestLog.h"

#include <chrono>
#include <ctime>

namespace server {
namespace {

// Appends the line with control characters (and the backslash that escapes them) written
// as escapes: a request path may carry raw NULs or line breaks, which would forge or cut
// lines of the log.
void AppendEscaped(std::string& out, std::string_view line) {
  static constexpr char kHex[] = "0123456789abcdef";
  for (char ch : line) {
    auto byte = static_cast<unsigned char>(ch);
    if (byte >= 0x20 && byte != 0x7f && ch != '\\') {
      out += ch;
    } else if (ch == '\\') {
      out += "\\\\";
    } else {
      out += "\\x";
      out += kHex[byte >> 4];
      out += kHex[byte & 0xf];
    }
  }
}

}  // namespace

RequestLog::RequestLog(Writer writer) : writer_(std::move(writer)), thread_([this] { Run(); }) {}

RequestLog::~RequestLog() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_one();
  thread_.join();
}

void RequestLog::Line(std::string_view line) {
  auto now = std::chrono::system_clock::now();
  std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  auto millis =
      std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char stamp[64];
  std::snprintf(stamp, sizeof stamp, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ ", utc.tm_year + 1900,
                utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec,
                static_cast<int>(millis));
  bool wasEmpty;
  {
    std::lock_guard lock(mutex_);
    wasEmpty = pending_.empty();
    pending_ += stamp;
    AppendEscaped(pending_, line);
    pending_ += '\n';
    ++appended_;
  }
  if (wasEmpty) wake_.notify_one();
}

void RequestLog::Flush() {
  std::unique_lock lock(mutex_);
  uint64_t target = appended_;
  flushWanted_ = true;
  wake_.notify_one();
  written_.wait(lock, [&] { return flushed_ >= target; });
}

void RequestLog::Run() {
  std::unique_lock lock(mutex_);
  while (true) {
    wake_.wait(lock, [&] { return stopping_ || !pending_.empty(); });
    // Under load, lines are gathered for a few milliseconds and written in one go.
    wake_.wait_for(lock, std::chrono::milliseconds(5), [&] { return stopping_ || flushWanted_; });
    flushWanted_ = false;
    std::string batch;
    batch.swap(pending_);
    uint64_t upTo = appended_;
    bool stop = stopping_;
    lock.unlock();
    if (!batch.empty()) writer_(batch);
    lock.lock();
    flushed_ = upTo;
    written_.notify_all();
    if (stop && pending_.empty()) return;
  }
}

RequestLog::Writer RequestLog::ToFile(std::FILE* file) {
  return [file](std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), file);
    std::fflush(file);
  };
}

}  // namespace server
