/*
 * Computes the digest with one OpenSSL call and spells it as hex, two characters a byte, so the 32
 * bytes of SHA-256 give 64 characters.
 */
#include "platform/host/RiskToken.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include "platform/host/HostError.h"

namespace platform {

std::string HmacSha256Hex(std::string_view key, std::string_view message) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  // OpenSSL wants a non-null key pointer even for an empty key.
  static const unsigned char kNoKey = 0;
  const void* keyData = key.empty() ? &kNoKey : static_cast<const void*>(key.data());
  // HMAC returns null on failure; throwing keeps an unset digest from becoming a token.
  if (!HMAC(EVP_sha256(), keyData, static_cast<int>(key.size()),
            reinterpret_cast<const unsigned char*>(message.data()), message.size(), digest,
            &length))
    throw HostError("HMAC-SHA256 failed");
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(length * 2);
  for (unsigned int i = 0; i < length; ++i) {
    // The high half comes first: byte 0xA7 becomes "a7".
    out += kHex[digest[i] >> 4];
    out += kHex[digest[i] & 0x0F];
  }
  return out;
}

}  // namespace platform
