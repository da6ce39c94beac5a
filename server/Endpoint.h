// What every endpoint gets and gives: the services it works with, the decoded request, and
// the reply text. The HTTP layer decodes and checks the envelope before an endpoint runs and
// turns a Refusal or a BadRequest thrown by it into an error reply.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "data/records/LoginRecords.h"
#include "data/records/RecordError.h"
#include "server/Clock.h"
#include "server/Config.h"
#include "server/Refusal.h"
#include "server/Store.h"

namespace server {

struct Context {
  const Config& config;
  Store& store;
  const Clock& clock;
};

// One decoded request.
struct Call {
  std::string path;
  nlohmann::ordered_json body;  // the decrypted JSON object
  std::string hexBody;          // the "body" form field as sent
  bool hasAuthorization = false;
  std::string authorization;
  std::string riskToken;  // the "wToken" header, empty when absent
  int64_t now = 0;
  int64_t playerId = 0;  // set once the caller is known, for the request log
};

using Endpoint = std::function<std::string(Call&)>;
using Routes = std::vector<std::pair<std::string, Endpoint>>;

// A plain GET of the stand-ins and the files the game downloads.
struct PageRequest {
  std::string path;  // without the leading "/"
  std::vector<std::pair<std::string, std::string>> params;
  std::string query;  // the raw text after the first "?"
  int64_t now = 0;

  // The value of a query parameter, or none.
  const std::string* Param(std::string_view name) const {
    for (const auto& [key, value] : params)
      if (key == name) return &value;
    return nullptr;
  }
};

struct Page {
  int status = 200;
  std::string contentType = "text/plain; charset=utf-8";
  std::string body;
  std::string filePath;  // when set, the file's content is sent instead of `body`

  static Page Error(int status, std::string text) {
    Page page;
    page.status = status;
    page.body = std::move(text);
    return page;
  }
};

using PageHandler = std::function<Page(const PageRequest&)>;
// A path ending in "/" serves every path below it.
using Pages = std::vector<std::pair<std::string, PageHandler>>;

// The body read as record T after checking that the named members are present. A missing
// member or a member of the wrong type is a BadRequest.
template <class T>
T ReadBody(const Call& call, std::initializer_list<const char*> required) {
  for (const char* name : required) {
    auto it = call.body.find(name);
    if (it == call.body.end() || it->is_null())
      throw BadRequest(std::string("body: missing \"") + name + "\"");
  }
  // An identity without its user id or token is malformed, not a wrong login.
  if constexpr (requires {
                  requires !std::is_same_v<decltype(T::verifyinfo), game::NewPlayerLogin>;
                }) {
    if (auto v = call.body.find("verifyinfo"); v != call.body.end() && v->is_object())
      for (const char* name : {"UserID", "TokenID"})
        if (!v->contains(name))
          throw BadRequest(std::string("verifyinfo: missing \"") + name + "\"");
  }
  T record{};
  try {
    FromJson(call.body, record);
  } catch (const game::RecordError& e) {
    throw BadRequest(e.what());
  }
  return record;
}

}  // namespace server
