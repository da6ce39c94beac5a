// The game's ciphers: DES-CBC (key = initialisation vector) for the configuration tables, the
// local saves, the server game data and the request bodies; the inner layer of the server game
// data (DES under the inner key and vector, Base64 out); CRC-16; file encryption.
// Every failure (a key that is not 8 bytes, bad hex or Base64, bad padding, a wrong key) throws
// `platform::crypto::CryptoError`; callers catch it where a bad input is expected.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/Singleton.h"
#include "platform/crypto/CryptoError.h"

namespace game {

class EncryptionTools : public NormalSingleton<EncryptionTools> {
 public:
  // Encrypts the UTF-8 bytes of `content` with key = IV = the key's bytes; uppercase hex out.
  // `isNormal` picks ASCII (true) or UTF-8 (false) key bytes, the same for the keys in use.
  std::string DESEncrypt(std::string_view content, std::string_view key, bool isNormal) const;
  // The inverse for hex input (either case; a trailing odd digit is ignored).
  std::string DESDnScript(std::string_view content, std::string_view skey) const;
  // Despite the names: DES under the inner data key and vector, Base64 out / in.
  std::string Md5Encrypt(std::string_view strSource) const;
  std::string Md5Decrypt(std::string_view source) const;

  // CRC-16/MODBUS, high byte first; the empty input gives two zero bytes.
  static std::array<uint8_t, 2> CRC16(std::string_view data);
  // The two CRC bytes of the text's UTF-8 bytes, read back as UTF-8 text.
  static std::string ToCRC16(std::string_view text);

  // Encrypt or decrypt a whole file with the first 8 bytes of SHA-1(keyString) as key and IV;
  // the result replaces the target file. Throws CryptoError, or std::runtime_error on I/O.
  static void EncryptFile(const std::string& filePath, const std::string& savePath,
                          std::string_view keyString);
  static void DecryptFile(const std::string& filePath, const std::string& savePath,
                          std::string_view keyString);

 private:
  friend class NormalSingleton<EncryptionTools>;
  EncryptionTools();
  std::string innerKey_, innerIv_;
};

class Encrypt {
 public:
  // MD5 of the UTF-8 bytes, 32 lowercase hex digits.
  static std::string Md5(std::string_view str);
  // MD5 of the text followed by the first 8 characters of `key`.
  static std::string Md5(std::string_view strSource, std::string_view key);
  // Standard Base64 of the UTF-8 bytes; empty for an empty value.
  static std::string ToBase64String(std::string_view value);
};

class RandomSystemUtil {
 public:
  // A fresh 8-character request key from 0-9, A-Z, a-y (never "z"), drawn from the system's
  // cryptographic random source.
  static std::string CreateRKey();
};

}  // namespace game
