/*
 * Takes a request body apart and builds the digests and error envelope of the protocol. The output
 * of one step suits the next: FormField extracts the hex text, DecryptBody turns it into UTF-8
 * text, and ParseBodyJson makes that an object. Failures caused by the input in these steps
 * surface as BadRequest. RiskToken works on the hex text before decryption, so that text has to be
 * kept as it arrived.
 */
#include "server/Protocol.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <array>
#include <nlohmann/json.hpp>

#include "platform/crypto/CryptoError.h"
#include "platform/crypto/Des.h"
#include "platform/crypto/Digest.h"
#include "platform/crypto/Encoding.h"
#include "server/Refusal.h"

namespace server {
namespace {

int HexValue(char ch) {
  if (ch >= '0' && ch <= '9') return ch - '0';
  if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
  if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
  return -1;
}

// Hex digit values by byte, -1 for a byte that is not one.
constexpr auto kHexDigits = [] {
  std::array<int8_t, 256> table{};
  table.fill(-1);
  for (int i = 0; i < 10; ++i) table['0' + i] = static_cast<int8_t>(i);
  for (int i = 0; i < 6; ++i) {
    table['a' + i] = static_cast<int8_t>(10 + i);
    table['A' + i] = static_cast<int8_t>(10 + i);
  }
  return table;
}();

// Whole hex bytes to bytes in one pass; false at the first byte that is not a hex digit.
bool DecodeHex(std::string_view hex, std::string& out) {
  // An odd last digit would be dropped silently by this division, so DecryptBody rejects odd
  // lengths before calling.
  out.resize(hex.size() / 2);
  const auto* in = reinterpret_cast<const unsigned char*>(hex.data());
  for (size_t i = 0; i < out.size(); ++i) {
    int hi = kHexDigits[in[2 * i]], lo = kHexDigits[in[2 * i + 1]];
    // -1 has all its bits set, so the OR is negative when either digit is bad. "4A" passes and
    // gives 4 << 4 | 10 = 74.
    if ((hi | lo) < 0) return false;
    out[i] = static_cast<char>(hi << 4 | lo);
  }
  return true;
}

std::string FormDecode(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    char ch = text[i];
    if (ch == '+') {
      out += ' ';
    } else if (ch == '%') {
      // Both digits must lie inside the text: "%4" has size 2 and throws before anything is read
      // past the end.
      if (i + 2 >= text.size()) throw BadRequest("form: truncated escape");
      int hi = HexValue(text[i + 1]), lo = HexValue(text[i + 2]);
      if (hi < 0 || lo < 0) throw BadRequest("form: bad escape");
      out += static_cast<char>(hi * 16 + lo);
      i += 2;
    } else {
      out += ch;
    }
  }
  return out;
}

}  // namespace

std::string PercentDecode(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    // Unlike FormDecode, this leaves "+" alone and copies a broken escape such as "%2G" unchanged.
    // Decoding is a single pass, so "%2541" becomes "%41" and not "A".
    if (text[i] == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 &&
        HexValue(text[i + 2]) >= 0) {
      out += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

bool IsUtf8(std::string_view s) {
  size_t i = 0;
  while (i < s.size()) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    // The lead byte's top bits give the sequence length; 0 marks a stray continuation byte or an
    // invalid lead. The length is checked against the end of the text before the following bytes
    // are read.
    size_t len = c < 0x80           ? 1
                 : (c >> 5) == 0x6  ? 2
                 : (c >> 4) == 0xE  ? 3
                 : (c >> 3) == 0x1E ? 4
                                    : 0;
    if (len == 0 || i + len > s.size()) return false;
    // The lead byte contributes its low bits and each continuation byte six more: E2 82 AC builds
    // 2, then 0x82, then 0x20AC.
    uint32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
    for (size_t k = 1; k < len; ++k) {
      unsigned char cc = static_cast<unsigned char>(s[i + k]);
      if ((cc >> 6) != 0x2) return false;
      cp = (cp << 6) | (cc & 0x3F);
    }
    // Each length has a smallest value it may encode. C0 80 decodes to 0, below 0x80, and is
    // refused as an overlong form.
    if ((len == 2 && cp < 0x80) || (len == 3 && cp < 0x800) || (len == 4 && cp < 0x10000) ||
        cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
      return false;
    i += len;
  }
  return true;
}

std::string FormField(std::string_view formBody, std::string_view field) {
  size_t pos = 0;
  while (pos <= formBody.size()) {
    size_t end = formBody.find('&', pos);
    if (end == std::string_view::npos) end = formBody.size();
    std::string_view piece = formBody.substr(pos, end - pos);
    size_t eq = piece.find('=');
    // The first match wins. Only the first "=" splits a piece, so a value may contain more of
    // them, and a piece without one is skipped. Names are decoded before comparing, so a bad
    // escape in an earlier name throws too.
    if (eq != std::string_view::npos && FormDecode(piece.substr(0, eq)) == field)
      return FormDecode(piece.substr(eq + 1));
    pos = end + 1;
  }
  throw BadRequest("form: no \"" + std::string(field) + "\" field");
}

std::string DecryptBody(std::string_view hexBody, std::string_view key) {
  if (key.size() != platform::crypto::kDesKeySize)
    throw BadRequest("the \"key\" header must be 8 bytes");
  if (hexBody.empty() || hexBody.size() % 2 != 0) throw BadRequest("body: not whole hex bytes");
  std::string cipher, plain;
  if (!DecodeHex(hexBody, cipher)) throw BadRequest("body: not hex");
  // A decryption failure is the sender's doing, so it is rethrown as BadRequest and keeps its
  // reason.
  try {
    plain = platform::crypto::DesCbcDecrypt(cipher, key, key);
  } catch (const platform::crypto::CryptoError& e) {
    throw BadRequest(std::string("body: ") + e.what());
  }
  if (!IsUtf8(plain)) throw BadRequest("body: the decrypted text is not UTF-8");
  return plain;
}

nlohmann::ordered_json ParseBodyJson(std::string_view jsonText) {
  nlohmann::ordered_json json = nlohmann::ordered_json::parse(jsonText, nullptr, false);
  if (json.is_discarded()) throw BadRequest("body: not valid JSON");
  if (!json.is_object()) throw BadRequest("body: not a JSON object");
  return json;
}

std::string AuthorizationDigest(std::string_view userId, std::string_view tokenId) {
  std::string text(userId);
  // substr clamps to the token's length, so a shorter token is used whole. User "42" with token
  // "abcdefghij" hashes "42abcdefgh".
  text += tokenId.substr(0, 8);
  return platform::crypto::Md5Hex(text);
}

std::string RiskToken(std::string_view hexBody, std::string_view deviceSecret) {
  // The letter case of the hex digits counts, because the text itself is signed and not the bytes
  // it stands for.
  std::string message = "body=";
  message += hexBody;
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (!HMAC(EVP_sha256(), deviceSecret.data(), static_cast<int>(deviceSecret.size()),
            reinterpret_cast<const unsigned char*>(message.data()), message.size(), digest,
            &length))
    throw std::runtime_error("HMAC-SHA256 failed");
  return platform::crypto::ToHexLower(
      std::string_view(reinterpret_cast<const char*>(digest), length));
}

bool SameSecret(std::string_view a, std::string_view b) {
  // The sizes must be equal first, because CRYPTO_memcmp reads the same number of bytes from both.
  return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

std::string ErrorReply(std::string_view code, std::string_view message) {
  game::S2CData envelope;
  envelope.code = code;
  envelope.msg = message;
  return game::DumpRecord(envelope);
}

}  // namespace server
