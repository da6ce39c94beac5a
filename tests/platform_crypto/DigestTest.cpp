// MD5 (RFC 1321 test suite), SHA-1 (FIPS 180 examples), CRC-16/MODBUS.
#include "platform/crypto/Digest.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/crypto/Encoding.h"

namespace platform::crypto {
namespace {

using namespace std::string_literals;

// The hex text must be lowercase, because it is compared as a string with Md5Hex and Sha1Hex;
// FromHex would take either case.
struct DigestCase {
  std::string input;
  const char* hex;
};

TEST(Md5, Rfc1321TestSuite) {
  const DigestCase cases[] = {
      {"", "d41d8cd98f00b204e9800998ecf8427e"},
      {"a", "0cc175b9c0f1b6a831c399e269772661"},
      {"abc", "900150983cd24fb0d6963f7d28e17f72"},
      {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
      {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
       "d174ab98d277d9f5a5611c2c9f419d9f"},
      {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
       "57edf4a22be3c955ac49da2e2107b67a"},
      {"你好", "7eca689f0d3389d9dea66ae112e5cfd7"},  // UTF-8 bytes (md5sum)
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.input);
    EXPECT_EQ(Md5Hex(c.input), c.hex);
    // The same expected hex is decoded to bytes here, so the raw digest is checked against the
    // vector itself and not against the hex function's output.
    EXPECT_EQ(Md5(c.input), FromHex(c.hex));
    EXPECT_EQ(Md5(c.input).size(), kMd5Size);
  }
}

TEST(Sha1, Fips180Examples) {
  const DigestCase cases[] = {
      {"", "da39a3ee5e6b4b0d3255bfef95601890afd80709"},
      {"abc", "a9993e364706816aba3e25717850c26c9cd0d89d"},
      {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
       "84983e441c3bd26ebaae4aa1f95129e5e54670f1"},
      {std::string(1000000, 'a'), "34aa973cd4c4daa4f61eeb2bdbad27316534016f"},
  };
  for (const auto& c : cases) {
    // Cut to 60 characters so that a failure on the million-byte input does not print all of it.
    SCOPED_TRACE(c.input.substr(0, 60));
    EXPECT_EQ(Sha1Hex(c.input), c.hex);
    EXPECT_EQ(Sha1(c.input), FromHex(c.hex));
    EXPECT_EQ(Sha1(c.input).size(), kSha1Size);
  }
}

TEST(Crc16, ModbusVectors) {
  struct Case {
    // A std::string carries its own length, which the inputs with zero bytes need: as a plain C
    // string the six-byte Modbus frame would end after 0x01 0x03.
    std::string input;
    std::uint16_t crc;
  };
  const Case cases[] = {
      {"123456789", 0x4B37},  // the catalogue check value of CRC-16/MODBUS
      {"", 0xFFFF},           // the bare register keeps its initial value...
      {std::string(1, '\0'), 0x40BF},
      {"\x01\x03\x00\x00\x00\x01"s, 0x0A84},  // Modbus RTU "read holding register" frame
  };
  for (const auto& c : cases) {
    // Traced as hex because some inputs hold unprintable bytes.
    SCOPED_TRACE(ToHex(c.input));
    EXPECT_EQ(Crc16Modbus(c.input), c.crc);
  }
}

TEST(Crc16, BytesAreHighFirstAndEmptyGivesZeros) {
  // The register value 0x4B37 comes out as 0x4B, then 0x37. A Modbus RTU frame sends its CRC low
  // byte first, so these bytes cannot be appended to one as they stand.
  EXPECT_EQ(Crc16Bytes("123456789"), (std::array<std::uint8_t, 2>{0x4B, 0x37}));
  EXPECT_EQ(Crc16Bytes(""), (std::array<std::uint8_t, 2>{0, 0}));  // ...but the byte form is 0 0
}

}  // namespace
}  // namespace platform::crypto
