// The risk-control token the host's signing call returns: lowercase hex HMAC-SHA256 of the
// exact bytes it was given, under the device secret shared with the game server.
#pragma once

#include <string>
#include <string_view>

namespace platform {

std::string HmacSha256Hex(std::string_view key, std::string_view message);

}  // namespace platform
