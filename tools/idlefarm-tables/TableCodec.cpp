// The table resource format over the project's crypto layer.
#include "TableCodec.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "TableError.h"
#include "platform/crypto/CryptoError.h"
#include "platform/crypto/Des.h"
#include "platform/crypto/Encoding.h"

namespace tables {
namespace {

// nlohmann reports the count of bytes read when it failed; the line and column of the last
// byte read are what an editor can jump to.
std::string Where(std::string_view text, std::size_t bytesRead) {
  std::size_t at = std::min(bytesRead > 0 ? bytesRead - 1 : 0, text.size());
  std::string_view before = text.substr(0, at);
  std::size_t line = 1 + static_cast<std::size_t>(std::count(before.begin(), before.end(), '\n'));
  std::size_t lineStart = before.rfind('\n');
  std::size_t column = lineStart == std::string_view::npos ? at + 1 : at - lineStart;
  return std::to_string(line) + ":" + std::to_string(column);
}

// The library's own text repeats a position of its own; keep only the reason.
std::string Reason(const nlohmann::json::parse_error& e) {
  std::string what = e.what();
  std::size_t column = what.find("column ");
  std::size_t colon = column == std::string::npos ? column : what.find(": ", column);
  return colon == std::string::npos ? what : what.substr(colon + 2);
}

}  // namespace

void CheckJson(std::string_view text, const std::string& file) {
  try {
    [[maybe_unused]] const auto parsed =
        nlohmann::json::parse(text.begin(), text.end(), nullptr, true, false);
  } catch (const nlohmann::json::parse_error& e) {
    throw TableError(file + ":" + Where(text, e.byte) + ": not valid JSON: " + Reason(e));
  }
}

std::string EncryptTable(std::string_view jsonText, std::string_view key) {
  return platform::crypto::ToHex(platform::crypto::DesCbcEncrypt(jsonText, key, key));
}

std::string DecryptTable(std::string_view resource, std::string_view key, const std::string& file) {
  std::size_t end = resource.find_last_not_of(" \t\r\n");
  resource = resource.substr(0, end == std::string_view::npos ? 0 : end + 1);
  std::string text;
  try {
    text = platform::crypto::DesCbcDecrypt(platform::crypto::FromHex(resource), key, key);
  } catch (const platform::crypto::CryptoError& e) {
    throw TableError(file + ": not a table encrypted with this tableKey: " + e.what());
  }
  // A wrong key passes the padding check about once in 256 tries; JSON it will not be.
  try {
    CheckJson(text, file);
  } catch (const TableError&) {
    throw TableError(file + ": decrypts, but not to JSON (encrypted with another tableKey?)");
  }
  return text;
}

}  // namespace tables
