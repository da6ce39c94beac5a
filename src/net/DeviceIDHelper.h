// Collects the device's identifiers for the login record: the phone ids (MEID, IMEI 1 and 2,
// after the player grants "android.permission.READ_PHONE_STATE") and the advertising id from
// the host's advertising-id component. What it reads is kept in PhoneConfig; the callback
// gets either the advertising id or an error with the device's unique identifier.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "platform/engine/Object.h"

namespace game {

class DeviceIDHelperObject;

class DeviceIDHelper final : public NormalSingleton<DeviceIDHelper> {
 public:
  // No error and [the advertising id], or an error and [the device's unique identifier].
  using Callback =
      std::function<void(const std::optional<std::string>& error, const std::vector<std::string>&)>;

  // The one instance, bound to the scene object that receives the host's answers.
  static DeviceIDHelper& inst() { return *Inst(); }

  // The name of the receiving scene object; "DeviceHelper_Instance_Dont_Delete" until an
  // instance has bound itself to a real one.
  static inline std::string helperName = "DeviceHelper_Instance_Dont_Delete";

  // Asks for the phone permission (waiting up to 30 seconds), reads the phone ids, then asks
  // for the advertising id (waiting up to 5 seconds). A second collection replaces the
  // callback of the first.
  void getDeviceID(Callback cb);

  // The Android SDK level ("SDK_INT" of "android/os/Build$VERSION").
  static int GetSdkLevel();

  platform::Ref<DeviceIDHelperObject> helper;
  Callback cbFunc;  // awaiting the advertising id

 private:
  friend class NormalSingleton<DeviceIDHelper>;
  DeviceIDHelper();
  void ReadIds(const Callback& cb);
  // The advertising id as the receiving object hands it on (empty: none came).
  void OnAdvertisingId(const std::string& id);
  // The receiving object, made when the boot flow has not.
  DeviceIDHelperObject* Helper();
};

}  // namespace game
