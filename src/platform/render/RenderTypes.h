// What the renderer's SDL-free interface shares: its error and where the two fonts are.
#pragma once

#include <stdexcept>
#include <string>

namespace platform::render {

// A missing font, a failed SDL call: what the renderer cannot work without.
class RenderError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct FontPaths {
  std::string text;   // WenQuanYi Micro Hei (Debian: fonts-wqy-microhei)
  std::string emoji;  // Noto Color Emoji (Debian: fonts-noto-color-emoji)
  // The build's defaults (Debian's paths), overridden by IDLEFARM_FONT_TEXT and
  // IDLEFARM_FONT_EMOJI in the environment.
  static FontPaths Default();
  // Throws RenderError naming the missing file and the package that provides it.
  void Check() const;
};

}  // namespace platform::render
