// Builds requests exactly as the game does: the query of a request address becomes a JSON
// text (the first value unquoted, the others as JSON strings), which is encrypted under a
// fresh 8-character body key. The sample-request mode uses it to make load-test bodies, the
// tests to speak to the server as the game would.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace server {

// The JSON text of a query ("verifyinfo=V&Type=SignIn" gives {"verifyinfo":V,"Type":"SignIn"}).
// Throws std::invalid_argument for a piece without "=" or a repeated name.
std::string Url2Json(std::string_view query);

// 8 characters from the digits, the capital letters and the small letters "a" to "y".
std::string CreateBodyKey();

// DES-CBC under key (as key and IV), uppercase hex.
std::string EncryptBody(std::string_view json, std::string_view key);

// {"UserID":U,"TokenID":"T","game_ver":"G"} with ,"GameTime":"S" when a time is given.
std::string VerifyInfoText(std::string_view userId, std::string_view tokenId,
                           std::string_view gameVer,
                           std::optional<int64_t> gameTime = std::nullopt);

// A request ready to post: the path (the address up to "?"), the body key, the hex body and
// the "authorization" header (empty without a user id).
struct BuiltRequest {
  std::string path;
  std::string key;
  std::string body;
  std::string json;
  std::string authorization;
};
BuiltRequest BuildRequest(std::string_view address, std::string_view userId = {},
                          std::string_view tokenId = {});

}  // namespace server
