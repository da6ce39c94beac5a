// Message digests: MD5 and SHA-1 (OpenSSL), and the CRC-16/MODBUS checksum.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace platform::crypto {

inline constexpr std::size_t kMd5Size = 16;   // bytes
inline constexpr std::size_t kSha1Size = 20;  // bytes

std::string Md5(std::string_view data);     // 16 raw bytes
std::string Md5Hex(std::string_view data);  // 32 lowercase hex digits

std::string Sha1(std::string_view data);     // 20 raw bytes
std::string Sha1Hex(std::string_view data);  // 40 lowercase hex digits

// The CRC-16/MODBUS register: starts at 0xFFFF, reflected polynomial 0xA001, no final XOR.
// "123456789" gives 0x4B37; the empty input gives the initial 0xFFFF.
std::uint16_t Crc16Modbus(std::string_view data);

// The game's two-byte form: the register high byte first, except
// that the empty input gives {0, 0} rather than the initial value.
std::array<std::uint8_t, 2> Crc16Bytes(std::string_view data);

}  // namespace platform::crypto
