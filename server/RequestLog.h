// The server's log: one line per request and a few lines about starting and stopping. Lines
// are collected in memory and written by a background thread, so a request never waits for
// the disk. Nothing secret is ever handed to it: no body, no header, no query.
#pragma once

#include <condition_variable>
#include <cstdio>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

namespace server {

class RequestLog {
 public:
  using Writer = std::function<void(std::string_view text)>;

  explicit RequestLog(Writer writer);
  ~RequestLog();  // writes what is left
  RequestLog(const RequestLog&) = delete;
  RequestLog& operator=(const RequestLog&) = delete;

  // Appends the line with the current UTC time in front and a newline after; control
  // characters in it are written as "\x00" escapes, a backslash as "\\".
  void Line(std::string_view line);
  // Writes everything collected so far before returning.
  void Flush();

  // A writer to an open file (standard error, or a log file kept open by the caller).
  static Writer ToFile(std::FILE* file);

 private:
  void Run();

  Writer writer_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable written_;
  std::string pending_;
  uint64_t appended_ = 0, flushed_ = 0;
  bool stopping_ = false;
  bool flushWanted_ = false;
  std::thread thread_;
};

}  // namespace server
