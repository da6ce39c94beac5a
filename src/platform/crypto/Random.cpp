// Secure random draws on RAND_bytes, with rejection sampling so every outcome is equally likely.
#include "platform/crypto/Random.h"

#include <openssl/rand.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <limits>

#include "platform/crypto/CryptoError.h"

namespace platform::crypto {
namespace {

void Fill(unsigned char* out, std::size_t count) {
  while (count > 0) {
    const int chunk = static_cast<int>(std::min<std::size_t>(count, INT_MAX));
    if (RAND_bytes(out, chunk) != 1) throw CryptoError("random: RAND_bytes failed");
    out += chunk;
    count -= static_cast<std::size_t>(chunk);
  }
}

}  // namespace

std::string RandomBytes(std::size_t count) {
  std::string out(count, '\0');
  Fill(reinterpret_cast<unsigned char*>(out.data()), count);
  return out;
}

std::uint32_t RandomBelow(std::uint32_t bound) {
  if (bound == 0) throw CryptoError("random: RandomBelow needs a bound above 0");
  // Accept only values below the largest multiple of bound that fits in 2^32; the rest would
  // favour small results. At worst (bound just above 2^31) half the draws are retried.
  const std::uint64_t range = std::uint64_t{1} << 32;
  const std::uint64_t limit = range - range % bound;
  for (;;) {
    unsigned char b[4];
    Fill(b, sizeof b);
    std::uint32_t v;
    std::memcpy(&v, b, sizeof v);
    if (v < limit) return v % bound;
  }
}

std::string RandomString(std::size_t length, std::string_view alphabet) {
  if (length == 0) return {};
  if (alphabet.empty()) throw CryptoError("random: RandomString needs a non-empty alphabet");
  if (alphabet.size() > std::numeric_limits<std::uint32_t>::max()) {
    throw CryptoError("random: RandomString alphabet too large");
  }
  const auto size = static_cast<std::uint32_t>(alphabet.size());
  std::string out;
  out.reserve(length);
  for (std::size_t i = 0; i < length; ++i) out.push_back(alphabet[RandomBelow(size)]);
  return out;
}

}  // namespace platform::crypto
