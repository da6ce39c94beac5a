// What the engine says about the device the game runs on: the operating-system text, the
// device's name and model, its unique identifier and whether the network is reachable. On the
// desktop the values describe this computer; tests and the driver replace them with `Set`.
#pragma once

#include <optional>
#include <string>

namespace game {

// Network reachability as the engine reports it.
enum class NetworkReachability {
  NotReachable = 0,
  ViaCarrierDataNetwork = 1,
  ViaLocalAreaNetwork = 2,
};

class DeviceInfo {
 public:
  struct Values {
    std::optional<std::string> operatingSystem;  // "Linux 6.1.0 / x86_64": text before "/" is
                                                 // the system and its version
    std::optional<std::string> deviceName;
    std::optional<std::string> deviceModel;
    std::optional<std::string> deviceUniqueIdentifier;
    std::optional<int> internetReachability;  // any integer, as an engine could report it
  };

  static std::string operatingSystem();
  static std::string deviceName();
  static std::string deviceModel();
  // Stable for this device: 32 lowercase hex digits.
  static std::string deviceUniqueIdentifier();
  static int internetReachability();

  // Replaces the values that are set in `values`; the others keep the device's own.
  static void Set(const Values& values);
  // Back to the device's own values.
  static void Reset();
};

}  // namespace game
