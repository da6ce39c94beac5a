// Colours written as hexadecimal text, "#RRGGBB" or "#RRGGBBAA", as the prefabs, rich text
// and the sprite atlas's description write them.
#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace platform {

// Red, green, blue and alpha from 0 to 1 (alpha 1 when the text has none), or none for any
// other text.
std::optional<std::array<float, 4>> ParseHexColor(std::string_view text);

}  // namespace platform
