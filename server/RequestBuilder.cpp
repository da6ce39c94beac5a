/*
 * Turns a request address into a body that can be posted, and into the header that goes with it.
 * BuildRequest drives the steps in order: it splits the address into path and query, has Url2Json
 * write the query as JSON, draws a key, and encrypts the JSON under it. VerifyInfoText makes the
 * identity text that callers put into the address as the first query value.
 */
#include "server/RequestBuilder.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "platform/crypto/Des.h"
#include "platform/crypto/Encoding.h"
#include "platform/crypto/Random.h"
#include "server/Protocol.h"

namespace server {
namespace {

// Name before the first "=", value between the first and the second "=".
std::pair<std::string, std::string> CutPiece(std::string_view piece) {
  size_t eq = piece.find('=');
  // An empty query fails here too, so BuildRequest throws for an address without "?".
  if (eq == std::string_view::npos)
    throw std::invalid_argument("query piece without \"=\": " + std::string(piece));
  std::string_view rest = piece.substr(eq + 1);
  return {std::string(piece.substr(0, eq)), std::string(rest.substr(0, rest.find('=')))};
}

std::string FirstMember(std::string_view piece) {
  auto [name, value] = CutPiece(piece);
  // The value goes in unquoted because it may itself be JSON: "verifyinfo={"UserID":7}" must
  // become an object member, not a string.
  return "\"" + name + "\":" + value;
}

}  // namespace

std::string Url2Json(std::string_view query) {
  if (query.find('&') == std::string_view::npos) return "{" + FirstMember(query) + "}";
  std::string first;
  nlohmann::ordered_json rest = nlohmann::ordered_json::object();
  size_t pos = 0;
  bool isFirst = true;
  while (true) {
    size_t end = query.find('&', pos);
    std::string_view piece = query.substr(pos, end == std::string_view::npos ? end : end - pos);
    if (isFirst) {
      first = FirstMember(piece);
      isFirst = false;
    } else {
      auto [name, value] = CutPiece(piece);
      if (rest.contains(name)) throw std::invalid_argument("repeated query name: " + name);
      rest[name] = value;
    }
    if (end == std::string_view::npos) break;
    pos = end + 1;
  }
  std::string text = rest.dump();
  std::string others;
  // The opening brace of the dump becomes the comma after the first member: {"Type":"SignIn"}
  // turns into ,"Type":"SignIn". A "&" was found, so the dump holds at least one member.
  for (char ch : text) {
    if (ch == '{')
      others += ',';
    else if (ch != '}')
      others += ch;
  }
  return "{" + first + others + "}";
}

std::string CreateBodyKey() {
  return platform::crypto::RandomString(
      8, "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxy");
}

std::string EncryptBody(std::string_view json, std::string_view key) {
  return platform::crypto::ToHex(platform::crypto::DesCbcEncrypt(json, key, key));
}

std::string VerifyInfoText(std::string_view userId, std::string_view tokenId,
                           std::string_view gameVer, std::optional<int64_t> gameTime) {
  std::string text = "{\"UserID\":" + std::string(userId) + ",\"TokenID\":\"" +
                     std::string(tokenId) + "\",\"game_ver\":\"" + std::string(gameVer) + "\"";
  if (gameTime) text += ",\"GameTime\":\"" + std::to_string(*gameTime) + "\"";
  return text + "}";
}

BuiltRequest BuildRequest(std::string_view address, std::string_view userId,
                          std::string_view tokenId) {
  BuiltRequest out;
  size_t q = address.find('?');
  out.path = std::string(address.substr(0, q));
  std::string_view query = q == std::string_view::npos ? std::string_view{} : address.substr(q + 1);
  // A second "?" ends the query: "a?x=1?y=2" gives the path "a" and the query "x=1".
  query = query.substr(0, query.find('?'));
  out.json = Url2Json(query);
  out.key = CreateBodyKey();
  out.body = EncryptBody(out.json, out.key);
  if (!userId.empty()) out.authorization = AuthorizationDigest(userId, tokenId);
  return out;
}

}  // namespace server
