#include "server/Tokens.h"

#include <openssl/rand.h>

#include <stdexcept>

namespace server {

std::string RandomToken(size_t length) {
  static constexpr char kAlphabet[] =
      "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  constexpr unsigned kSize = sizeof kAlphabet - 1;  // 62
  constexpr unsigned kLimit = 256 - 256 % kSize;    // bytes at or above it would favour some
  std::string out;
  out.reserve(length);
  unsigned char bytes[64];
  while (out.size() < length) {
    // A few spare bytes make a second draw rare.
    size_t want = std::min(sizeof bytes, (length - out.size()) + 8);
    if (RAND_bytes(bytes, static_cast<int>(want)) != 1)
      throw std::runtime_error("random: RAND_bytes failed");
    for (size_t i = 0; i < want && out.size() < length; ++i)
      if (bytes[i] < kLimit) out += kAlphabet[bytes[i] % kSize];
  }
  return out;
}

}  // namespace server
