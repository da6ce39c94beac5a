// MD5 and SHA-1 through EVP_Digest (both live in OpenSSL 3's default provider); CRC-16 by hand.
#include "platform/crypto/Digest.h"

#include <openssl/evp.h>

#include "platform/crypto/CryptoError.h"
#include "platform/crypto/Encoding.h"

namespace platform::crypto {
namespace {

std::string Digest(std::string_view data, const EVP_MD* md, std::size_t size, const char* name) {
  std::string out(size, '\0');
  unsigned int written = 0;
  // A null md is caught before OpenSSL is called. The length OpenSSL reports must equal the
  // expected size, so a caller gets a full digest or an exception, never a partly filled string.
  if (md == nullptr ||
      EVP_Digest(data.data(), data.size(), reinterpret_cast<unsigned char*>(out.data()), &written,
                 md, nullptr) != 1 ||
      written != size) {
    throw CryptoError(std::string(name) + ": OpenSSL digest failed");
  }
  return out;
}

}  // namespace

std::string Md5(std::string_view data) {
  return Digest(data, EVP_md5(), kMd5Size, "MD5");
}
std::string Md5Hex(std::string_view data) {
  return ToHexLower(Md5(data));
}

std::string Sha1(std::string_view data) {
  return Digest(data, EVP_sha1(), kSha1Size, "SHA-1");
}
std::string Sha1Hex(std::string_view data) {
  return ToHexLower(Sha1(data));
}

std::uint16_t Crc16Modbus(std::string_view data) {
  std::uint16_t crc = 0xFFFF;
  for (const char c : data) {
    // Without the cast, a byte from 0x80 up could be sign-extended where char is signed and would
    // flip the register's high byte too.
    crc ^= static_cast<unsigned char>(c);
    for (int bit = 0; bit < 8; ++bit) {
      // The bit shifted out decides whether the polynomial is applied. 0xFFCE ends in 0 and
      // becomes 0x7FE7; that ends in 1, so it becomes 0x3FF3 ^ 0xA001 = 0x9FF2.
      crc = (crc & 1) ? static_cast<std::uint16_t>(crc >> 1 ^ 0xA001)
                      : static_cast<std::uint16_t>(crc >> 1);
    }
  }
  return crc;
}

std::array<std::uint8_t, 2> Crc16Bytes(std::string_view data) {
  if (data.empty()) return {0, 0};
  const std::uint16_t crc = Crc16Modbus(data);
  // "123456789" gives {0x4B, 0x37}, the reverse of the low-byte-first order Modbus RTU uses on the
  // wire.
  return {static_cast<std::uint8_t>(crc >> 8), static_cast<std::uint8_t>(crc & 0xFF)};
}

}  // namespace platform::crypto
