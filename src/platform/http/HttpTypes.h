// What a request asks for and what a finished one gives back.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/image/Texture2D.h"

namespace platform {

enum class HttpMethod { Get, Post };
std::string_view MethodName(HttpMethod method);  // "GET", "POST"

// What becomes of the body: kept as text, decoded into a texture, or written to a file.
enum class HttpReceive { Text, Texture, File };

struct HttpHeader {
  std::string name;
  std::string value;
  bool operator==(const HttpHeader&) const = default;
};

struct HttpFormField {
  std::string name;
  std::string value;
  bool operator==(const HttpFormField&) const = default;
};

struct HttpRequest {
  HttpMethod method = HttpMethod::Get;
  std::string url;
  // Sent in this order, after the transport's own (Host, Content-Type, …).
  std::vector<HttpHeader> headers;
  // A POST sends these URL-encoded (application/x-www-form-urlencoded), in this order.
  std::vector<HttpFormField> form;
  HttpReceive receive = HttpReceive::Text;
  // HttpReceive::File: the file the body goes to. It is written as "<filePath>.part" and
  // renamed when the download has succeeded, so a failed one never leaves a truncated file
  // under the final name.
  std::string filePath;

  // Limits in seconds; below 0 the client's default, 0 none. The whole-request limit has no
  // default for file downloads (a large package may take minutes); the stall limit — nothing
  // received for that long — guards them instead.
  double timeoutSeconds = -1;
  double connectTimeoutSeconds = -1;
  double stallTimeoutSeconds = -1;
  // The most body bytes taken; below 0 the client's default for the kind of request, 0 none.
  // A longer body fails the request (DataError) as soon as it passes the limit, so a hostile
  // server cannot make the game hold more than this in memory.
  int64_t maxBodyBytes = -1;
};

enum class HttpResult {
  InProgress,
  Success,
  ConnectionError,  // no answer: refused, unreachable, timed out, reset
  ProtocolError,    // the server answered with a status of 400 or more
  DataError,        // the answer arrived but its body could not be decoded or stored
  Aborted,
};

struct HttpResponse {
  HttpResult result = HttpResult::InProgress;
  bool isDone = false;
  // Empty on success. An HTTP error reads like "HTTP/1.1 404 Not Found".
  std::string error;
  // The HTTP status; 0 when no answer arrived.
  long responseCode = 0;
  // The body as received (Text and Texture requests), also on an HTTP error.
  std::string text;
  // Texture requests that succeeded.
  std::shared_ptr<Texture2D> texture;
  // File requests that succeeded: the file written.
  std::string filePath;
  uint64_t downloadedBytes = 0;
  // The reply's Content-Type header, as sent ("text/html; charset=utf-8"); empty when none.
  std::string contentType;
  // The body went past the request's `maxBodyBytes`.
  bool bodyTooLarge = false;

  bool ok() const { return result == HttpResult::Success; }
};

}  // namespace platform
