// The game's wire protocol as the server reads and writes it: the form field "body" (the
// uppercase hex DES-CBC ciphertext of a JSON text, under the 8-byte "key" header as key and
// IV), the "authorization" digest, the risk-control token, and the reply envelope
// {"code","msg","data"}.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

#include "data/records/RecordJson.h"
#include "data/records/S2CData.h"

namespace server {

// The value of `field` in a form-encoded body ("body=…&x=…"), decoded; throws BadRequest
// when it is missing or badly escaped.
std::string FormField(std::string_view formBody, std::string_view field);

// Decodes %XX escapes; a broken escape is kept as it stands.
std::string PercentDecode(std::string_view text);

// Well-formed UTF-8 (no overlong forms, no surrogates), so the JSON reader and the database
// only ever see valid text.
bool IsUtf8(std::string_view text);

// The JSON text inside an encrypted body. Throws BadRequest for a key that is not 8 bytes,
// text that is not hex, a ciphertext that does not decrypt with valid padding, or a result
// that is not UTF-8.
std::string DecryptBody(std::string_view hexBody, std::string_view key);

// The decrypted text parsed as a JSON object; throws BadRequest otherwise.
nlohmann::ordered_json ParseBodyJson(std::string_view jsonText);

// The "authorization" header a client with this user id and token sends:
// MD5 of the user id followed by the first 8 characters of the token, lowercase hex.
std::string AuthorizationDigest(std::string_view userId, std::string_view tokenId);

// The risk-control token ("wToken") of a protected request: lowercase hex HMAC-SHA256 of the
// form text "body=<hex body>" under the shared device secret.
std::string RiskToken(std::string_view hexBody, std::string_view deviceSecret);

// Compares two texts in time that does not depend on where they differ.
bool SameSecret(std::string_view a, std::string_view b);

// Replies. A "data" reply carries the record inside "data"; a "whole" record already has its
// own "code", "msg" and "data" members.
template <class T>
std::string DataReply(const T& record) {
  return game::DumpDataReply(record, "0", "");
}
template <class T>
std::string WholeReply(T record) {
  record.code = "0";
  return game::DumpRecord(record);
}
std::string ErrorReply(std::string_view code, std::string_view message);

}  // namespace server
