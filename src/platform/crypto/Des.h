// DES-CBC (single DES, FIPS 46-3) with PKCS#7 padding over byte strings.
//
// Byte strings are std::string / std::string_view holding raw bytes (UTF-8 text is just bytes
// here). The game classes choose key and IV (the game mostly uses IV = key).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace platform::crypto {

inline constexpr std::size_t kDesKeySize = 8;    // bytes; parity bits are ignored
inline constexpr std::size_t kDesBlockSize = 8;  // bytes; also the IV size

// Encrypts plaintext (any length, empty included) and returns the ciphertext: always a whole
// number of 8-byte blocks, at least one (PKCS#7 adds 1-8 bytes). Throws CryptoError when the
// key or IV is not 8 bytes. Weak DES keys are accepted, as other DES implementations do.
std::string DesCbcEncrypt(std::string_view plaintext, std::string_view key, std::string_view iv);

// The inverse. Throws CryptoError when the key or IV is not 8 bytes, when the ciphertext is
// empty or not a whole number of blocks, or when the PKCS#7 padding does not check (the usual
// sign of a wrong key — but about 1 wrong key in 256 yields a valid-looking padding byte, which
// no unauthenticated cipher can detect; callers that must know should parse and validate).
std::string DesCbcDecrypt(std::string_view ciphertext, std::string_view key, std::string_view iv);

}  // namespace platform::crypto
