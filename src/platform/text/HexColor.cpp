/*
 * Checks the length and the '#', then reads two digits per channel over a default of opaque black.
 */
#include "platform/text/HexColor.h"

#include <cstddef>

#include "platform/text/Hex.h"

namespace platform {

std::optional<std::array<float, 4>> ParseHexColor(std::string_view text) {
  if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return std::nullopt;
  std::array<float, 4> rgba{0, 0, 0, 1};
  // Seven characters give three rounds and leave alpha at 1; nine give four. "#FF8000" yields 1,
  // 128 / 255 (about 0.502) and 0.
  for (size_t channel = 0; 1 + 2 * channel < text.size(); ++channel) {
    const int high = HexDigitValue(text[1 + 2 * channel]);
    const int low = HexDigitValue(text[2 + 2 * channel]);
    if (high < 0 || low < 0) return std::nullopt;
    rgba[channel] = static_cast<float>(high * 16 + low) / 255.f;
  }
  return rgba;
}

}  // namespace platform
