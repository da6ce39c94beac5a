// PNG images the stand-ins serve: WeChat head images, treasure-bowl prize pictures and QR
// codes, encoded in memory with libpng.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace server {

struct RgbImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;  // width * height * 3, rows top to bottom
};

// The largest image made or encoded, in pixels (4096 × 4096).
inline constexpr uint64_t kMaxPngPixels = 4096ull * 4096ull;

// The PNG file bytes of the image. Throws std::invalid_argument for an image larger than
// kMaxPngPixels or whose pixels do not match its size, std::runtime_error when libpng fails.
std::string EncodePng(const RgbImage& image);

// A round badge on a square whose colours come from the seed, so the same seed always gives
// the same picture. Throws std::invalid_argument for a size beyond kMaxPngPixels.
RgbImage Badge(std::string_view seed, int size);

// The QR code of `text` (error correction M), `scale` pixels per module with a 4-module
// quiet zone. Throws std::invalid_argument when the text does not fit a QR code.
RgbImage QrCodeImage(std::string_view text, int scale);

// The module matrix of the QR code of `text`, true for dark, row by row, without the quiet
// zone; `width` receives the modules per side.
std::vector<bool> QrModules(std::string_view text, int& width);

}  // namespace server
