// The results of the host's advertising-id component, and the messages the game gives them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace game {

enum class OAIDSdkErrorCode : int32_t {
  INIT_ERROR_BEGIN = 1008610,
  INIT_ERROR_MANUFACTURER_NOSUPPORT = 1008611,
  INIT_ERROR_DEVICE_NOSUPPORT = 1008612,
  INIT_ERROR_LOAD_CONFIGFILE = 1008613,
  INIT_ERROR_RESULT_DELAY = 1008614,  // the id is delivered later, by a message
  INIT_HELPER_CALL_ERROR = 1008615,
};

// The message of a result; none for INIT_ERROR_RESULT_DELAY, "unknow err." for any value
// without a message of its own.
std::optional<std::string> OAIDSdkErrorMessage(int32_t code);

}  // namespace game
