// Cryptographically secure random bytes and draws (OpenSSL RAND_bytes); thread-safe.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace platform::crypto {

// `count` bytes from OpenSSL's CSPRNG. Throws CryptoError if it cannot deliver.
std::string RandomBytes(std::size_t count);

// A uniform integer in [0, bound), without modulo bias. Throws CryptoError when bound is 0.
std::uint32_t RandomBelow(std::uint32_t bound);

// `length` characters, each drawn uniformly (no modulo bias) from the bytes of `alphabet`.
// A character listed twice is twice as likely. Throws CryptoError when the alphabet is empty
// and length > 0.
std::string RandomString(std::size_t length, std::string_view alphabet);

}  // namespace platform::crypto
