// The scene-object side of the device-identifier collection, on the object the host sends its
// identity answers to ("HuaWei", made by the boot flow): it counts down the waits in frame
// time and receives the advertising id ("onOAIDRecv"). `GetOaid` beside it keeps an
// advertising id the host sends unasked ("GetIdResult").
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "core/Singleton.h"

namespace game {

class DeviceIDHelperObject final : public MonoSingleton<DeviceIDHelperObject> {
 public:
  DeviceIDHelperObject() = default;
  DeviceIDHelperObject(const DeviceIDHelperObject&) = delete;

  std::function<void(const std::string&)> cbFunc;  // receiver of the advertising id
  float timer = 0;                                 // seconds left for the advertising id
  bool waiting = false;
  std::function<bool()> condition;
  std::function<void(bool)> runFunc;  // true when the condition held, false on time-out
  float tiemrWaitFor = 0;             // seconds left for the condition

  // Calls `callBack` with true once `predicate` holds (checked every frame), or with false
  // after `seconds` of frame time.
  void waitFor(std::function<bool()> predicate, std::function<void(bool)> callBack, float seconds);
  // Waits `seconds` for the advertising id; without one, the receiver gets the empty text.
  void waitResult(float seconds);
  // The host's advertising id; dropped unless it is awaited.
  void onOAIDRecv(const std::string& id);
  void setCbFunc(std::function<void(const std::string&)> callBack) { cbFunc = std::move(callBack); }

  bool ReceiveMessage(std::string_view method, const std::string& arg) override;

 protected:
  void Update() override;
};

class GetOaid final : public platform::Component {
 public:
  // An id longer than one character becomes the stored advertising id.
  void GetIdResult(const std::string& id);
  bool ReceiveMessage(std::string_view method, const std::string& arg) override;
};

}  // namespace game
