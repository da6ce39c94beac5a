// Hex and Base64, written out by hand: OpenSSL's EVP_DecodeBlock skips whitespace and does not
// report padding, so it cannot give the strict decoder the game's failure rules require.
#include "platform/crypto/Encoding.h"

#include <array>
#include <cstdint>

#include "platform/crypto/CryptoError.h"
#include "platform/text/Hex.h"

namespace platform::crypto {
namespace {

// The digits table must hold 16 characters, indexed by half a byte; the high half is written
// first, so 0xAF becomes "AF" or "af".
std::string Hex(std::string_view bytes, const char* digits) {
  std::string out(bytes.size() * 2, '\0');
  char* p = out.data();
  for (const char c : bytes) {
    // A negative char would give a negative index after the shift, hence the unsigned copy.
    const auto b = static_cast<unsigned char>(c);
    *p++ = digits[b >> 4];
    *p++ = digits[b & 0x0F];
  }
  return out;
}

// "'G' (0x47)" or, for a control or non-ASCII byte, just "byte 0x0A".
std::string Describe(char c) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  const auto b = static_cast<unsigned char>(c);
  const std::string code = {'0', 'x', kDigits[b >> 4], kDigits[b & 0x0F]};
  // A space (0x20) is also shown by its code alone, since it is easy to miss between quotes.
  if (b >= 0x21 && b < 0x7F) return std::string("'") + c + "' (" + code + ")";
  return "byte " + code;
}

constexpr char kBase64Alphabet[] =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The inverse of the alphabet, built at compile time. The filler is -1 because 0 is the valid
// value of 'A'; '=' keeps -1 too, so FromBase64 has to take the padding off first.
constexpr std::array<std::int8_t, 256> MakeBase64Values() {
  std::array<std::int8_t, 256> values{};
  for (auto& v : values) v = -1;
  for (int i = 0; i < 64; ++i) values[static_cast<unsigned char>(kBase64Alphabet[i])] = i;
  return values;
}
constexpr std::array<std::int8_t, 256> kBase64Values = MakeBase64Values();

[[noreturn]] void Base64Fail(const std::string& why) {
  throw CryptoError("Base64 decode: " + why);
}

}  // namespace

std::string ToHex(std::string_view bytes) {
  return Hex(bytes, "0123456789ABCDEF");
}

std::string ToHexLower(std::string_view bytes) {
  return Hex(bytes, "0123456789abcdef");
}

std::string FromHex(std::string_view hex) {
  std::string out;
  out.reserve(hex.size() / 2);
  // The whole text is checked before any byte is decoded. This covers an odd last digit, which the
  // next loop never reads, and means that loop meets no negative digit value.
  for (std::size_t i = 0; i < hex.size(); ++i) {
    if (HexDigitValue(hex[i]) < 0) {
      throw CryptoError("hex decode: " + Describe(hex[i]) + " at position " + std::to_string(i) +
                        " is not a hex digit");
    }
  }
  // "4a7" yields the single byte 0x4A; the 7 has no partner and is dropped.
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
    out.push_back(static_cast<char>(HexDigitValue(hex[i]) << 4 | HexDigitValue(hex[i + 1])));
  }
  return out;
}

std::string ToBase64(std::string_view bytes) {
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  std::size_t i = 0;
  auto byte = [&](std::size_t k) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[k]));
  };
  for (; i + 3 <= bytes.size(); i += 3) {
    // Three bytes form 24 bits, cut into four 6-bit indexes from the top: "Man" is 0x4D616E,
    // giving 19, 22, 5, 46 and so "TWFu".
    const std::uint32_t n = byte(i) << 16 | byte(i + 1) << 8 | byte(i + 2);
    out.push_back(kBase64Alphabet[n >> 18 & 63]);
    out.push_back(kBase64Alphabet[n >> 12 & 63]);
    out.push_back(kBase64Alphabet[n >> 6 & 63]);
    out.push_back(kBase64Alphabet[n & 63]);
  }
  const std::size_t rest = bytes.size() - i;
  if (rest > 0) {
    // One or two bytes are left, and the missing low bits stay zero, as FromBase64 demands. "M"
    // becomes "TQ==" and "Ma" becomes "TWE=".
    const std::uint32_t n = byte(i) << 16 | (rest == 2 ? byte(i + 1) << 8 : 0);
    out.push_back(kBase64Alphabet[n >> 18 & 63]);
    out.push_back(kBase64Alphabet[n >> 12 & 63]);
    out.push_back(rest == 2 ? kBase64Alphabet[n >> 6 & 63] : '=');
    out.push_back('=');
  }
  return out;
}

std::string FromBase64(std::string_view text) {
  if (text.size() % 4 != 0) {
    Base64Fail("length " + std::to_string(text.size()) + " is not a multiple of 4");
  }
  std::size_t padding = 0;
  // The length is a multiple of 4 by now, so a non-empty text has at least 4 characters and the
  // second-last one exists. At most two '=' are taken off; a third reaches the loop below and is
  // refused.
  if (!text.empty() && text.back() == '=') padding = text[text.size() - 2] == '=' ? 2 : 1;
  const std::size_t dataChars = text.size() - padding;

  std::string out;
  out.reserve(text.size() / 4 * 3);
  std::uint32_t acc = 0;
  int bits = 0;
  for (std::size_t i = 0; i < dataChars; ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    const int v = kBase64Values[c];
    if (v < 0) {
      Base64Fail(c == '=' ? "'=' at position " + std::to_string(i) + " before the end"
                          : Describe(text[i]) + " at position " + std::to_string(i) +
                                " is not in the Base64 alphabet");
    }
    // At most 12 bits are waiting at a time, so the 24-bit mask drops only bits that were already
    // written out.
    acc = (acc << 6 | static_cast<std::uint32_t>(v)) & 0xFFFFFF;
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out.push_back(static_cast<char>(acc >> bits & 0xFF));
    }
  }
  // 1 padding char leaves 2 spare bits, 2 leave 4; ToBase64 always writes them as zero.
  if (padding > 0 && (acc & ((1u << bits) - 1)) != 0) {
    // "TR==" leaves 0001 over and would otherwise decode to "M" just like "TQ==". Refusing it
    // keeps one accepted text per byte string.
    Base64Fail("non-zero bits under the '=' padding");
  }
  return out;
}

}  // namespace platform::crypto
