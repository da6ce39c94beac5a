// DES-CBC with PKCS#7 padding, on OpenSSL's low-level DES_ functions.
//
// Why DES_ rather than EVP: OpenSSL 3 moved single DES to the "legacy" provider. Using it
// through EVP means loading "legacy" and "default" process-wide (which switches off the
// automatic default provider for every other user of libcrypto in the process) and finding
// legacy.so on disk at run time. The DES_ functions are compiled into libcrypto itself, need
// no provider, no module file and no global state. They are deprecated in 3.x but present;
// OPENSSL_SUPPRESS_DEPRECATED silences that for this file only.
#define OPENSSL_SUPPRESS_DEPRECATED 1

#include "platform/crypto/Des.h"

#include <openssl/crypto.h>
#include <openssl/des.h>

#include <cstring>

#include "platform/crypto/CryptoError.h"

namespace platform::crypto {
namespace {

static_assert(sizeof(DES_cblock) == kDesBlockSize);

// Owns a key schedule and wipes it (and the chaining block) when done, so key material does
// not linger on the stack.
class DesCbc {
 public:
  DesCbc(std::string_view key, std::string_view iv, const char* operation) {
    if (key.size() != kDesKeySize) {
      throw CryptoError(std::string(operation) + ": DES key must be 8 bytes, got " +
                        std::to_string(key.size()));
    }
    if (iv.size() != kDesBlockSize) {
      throw CryptoError(std::string(operation) + ": DES IV must be 8 bytes, got " +
                        std::to_string(iv.size()));
    }
    DES_cblock keyBlock;
    std::memcpy(keyBlock, key.data(), kDesKeySize);
    // Unchecked: parity bits are ignored by DES anyway, and weak keys are not refused.
    DES_set_key_unchecked(&keyBlock, &schedule_);
    OPENSSL_cleanse(keyBlock, sizeof keyBlock);
    std::memcpy(chain_, iv.data(), kDesBlockSize);
  }
  ~DesCbc() {
    OPENSSL_cleanse(&schedule_, sizeof schedule_);
    OPENSSL_cleanse(chain_, sizeof chain_);
  }
  DesCbc(const DesCbc&) = delete;
  DesCbc& operator=(const DesCbc&) = delete;

  // in and out hold `size` bytes, a multiple of the block size; they may be the same buffer.
  void Run(const unsigned char* in, unsigned char* out, std::size_t size, int direction) {
    DES_ncbc_encrypt(in, out, static_cast<long>(size), &schedule_, &chain_, direction);
  }

 private:
  DES_key_schedule schedule_{};
  DES_cblock chain_{};
};

unsigned char* Bytes(std::string& s) {
  return reinterpret_cast<unsigned char*>(s.data());
}

}  // namespace

std::string DesCbcEncrypt(std::string_view plaintext, std::string_view key, std::string_view iv) {
  DesCbc cipher(key, iv, "DES-CBC encrypt");
  const std::size_t pad = kDesBlockSize - plaintext.size() % kDesBlockSize;  // 1..8
  std::string buffer(plaintext);
  buffer.append(pad, static_cast<char>(pad));
  cipher.Run(Bytes(buffer), Bytes(buffer), buffer.size(), DES_ENCRYPT);
  return buffer;
}

std::string DesCbcDecrypt(std::string_view ciphertext, std::string_view key, std::string_view iv) {
  DesCbc cipher(key, iv, "DES-CBC decrypt");
  if (ciphertext.empty() || ciphertext.size() % kDesBlockSize != 0) {
    throw CryptoError("DES-CBC decrypt: ciphertext length " + std::to_string(ciphertext.size()) +
                      " is not a positive multiple of 8 bytes");
  }
  std::string buffer(ciphertext);
  cipher.Run(Bytes(buffer), Bytes(buffer), buffer.size(), DES_DECRYPT);

  const auto pad = static_cast<unsigned char>(buffer.back());
  bool ok = pad >= 1 && pad <= kDesBlockSize;
  if (ok) {
    for (std::size_t i = buffer.size() - pad; i < buffer.size(); ++i) {
      ok = ok && static_cast<unsigned char>(buffer[i]) == pad;
    }
  }
  if (!ok) {
    OPENSSL_cleanse(buffer.data(), buffer.size());
    throw CryptoError("DES-CBC decrypt: bad PKCS#7 padding (wrong key or corrupted data)");
  }
  buffer.resize(buffer.size() - pad);
  return buffer;
}

}  // namespace platform::crypto
