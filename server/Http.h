// A request as the listener hands it to the server and the reply it sends back, free of any
// HTTP library, so the game's handling of a request can be called without a socket.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace server {

struct HttpRequest {
  std::string method;                                       // "GET", "POST", …
  std::string target;                                       // as sent: path and query
  std::string path;                                         // percent-decoded, with its leading "/"
  std::string query;                                        // the raw text after the first "?"
  std::vector<std::pair<std::string, std::string>> params;  // the query, decoded
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;
  std::string remoteAddress;
  // Set when the listener refused the request before it was read whole: 400 (unreadable),
  // 413 (body too large), 431 (header too large). The reply says why; nothing else runs.
  int refusedStatus = 0;

  // The first header of this name (any case), or none.
  const std::string* Header(std::string_view name) const;
};

struct HttpResponse {
  int status = 200;
  std::string contentType;
  std::string body;
  std::string filePath;  // when set, the file's content is sent instead of `body`
};

// A request path with its %XX escapes decoded ("+" stays; a broken escape stays as sent).
std::string DecodePath(std::string_view path);

// Query text "a=1&b=x%20y" as decoded pairs ("+" is a space; a broken escape stays as sent).
std::vector<std::pair<std::string, std::string>> ParseQuery(std::string_view query);

}  // namespace server
