// The device identifiers the game has read, kept in the local key-value store: every get
// reads it (empty when absent), every set writes it.
#pragma once

#include <string>

namespace game {

class PhoneConfig {
 public:
  static std::string Oaid();  // "oaid": the advertising id
  static void SetOaid(const std::string& v);
  static std::string Meid();  // "meid"
  static void SetMeid(const std::string& v);
  static std::string Imei1();  // "imei1"
  static void SetImei1(const std::string& v);
  static std::string Imei2();  // "imei2"
  static void SetImei2(const std::string& v);
  static std::string Mac();  // "mac"
  static void SetMac(const std::string& v);
};

}  // namespace game
