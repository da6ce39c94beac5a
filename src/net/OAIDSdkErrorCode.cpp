/*
 * Maps a raw result number to its message; the enum's fixed underlying type keeps the cast valid
 * even for numbers it does not declare.
 */
#include "net/OAIDSdkErrorCode.h"

namespace game {

std::optional<std::string> OAIDSdkErrorMessage(int32_t code) {
  switch (static_cast<OAIDSdkErrorCode>(code)) {
    case OAIDSdkErrorCode::INIT_ERROR_MANUFACTURER_NOSUPPORT:
      return "不支持的设备厂商";
    case OAIDSdkErrorCode::INIT_ERROR_DEVICE_NOSUPPORT:
      return "不支持的设备";
    case OAIDSdkErrorCode::INIT_ERROR_LOAD_CONFIGFILE:
      return "加载配置文件出错";
    case OAIDSdkErrorCode::INIT_ERROR_RESULT_DELAY:
      // Empty rather than a text, so callers can tell a pending id from a failure.
      return std::nullopt;
    case OAIDSdkErrorCode::INIT_HELPER_CALL_ERROR:
      return "反射调用出错";
    default:
      return "unknow err.";
  }
}

}  // namespace game
