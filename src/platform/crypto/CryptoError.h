// CryptoError: the one exception type every operation of platform::crypto throws on bad input.
#pragma once

#include <stdexcept>
#include <string>

namespace platform::crypto {

// Thrown for a key or IV of the wrong length, malformed hex or Base64, a ciphertext whose
// length or padding does not check (including most wrong-key decryptions), and failures of
// the OpenSSL random source. The message names the operation and what was wrong.
class CryptoError : public std::runtime_error {
 public:
  explicit CryptoError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace platform::crypto
