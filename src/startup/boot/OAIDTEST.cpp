/*
 * Starts the identifier collection and logs its first value, together with the error if there is
 * one.
 */
#include "startup/boot/OAIDTEST.h"

#include "net/DeviceIDHelper.h"
#include "platform/engine/Log.h"

namespace game {

void OAIDTEST::OnBtn() {
  // Counted before the request, so failed collections are included.
  ++started_;
  DeviceIDHelper::inst().getDeviceID(
      [](const std::optional<std::string>& error, const std::vector<std::string>& values) {
        std::string text = values.empty() ? std::string() : values.front();
        if (error)
          platform::Debug::Log("设备标识获取失败：" + *error + " " + text);
        else
          platform::Debug::Log("OAID：" + text);
      });
}

}  // namespace game
