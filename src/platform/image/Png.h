// PNG in and out of textures: decode downloaded or stored images, encode screen captures and
// share cards, write them to disk atomically. Also registers the ".png" resource loader.
#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/image/Texture2D.h"

namespace platform {

// Thrown for bytes that are not a PNG image, or a PNG that cannot be read to the end.
class ImageError : public std::runtime_error {
 public:
  explicit ImageError(const std::string& message) : std::runtime_error(message) {}
};

// The largest image decoded, in pixels (4096 × 4096, 64 MiB as RGBA): a few bytes of PNG may
// declare any size, and the pixels are allocated before the data is read.
inline constexpr uint64_t kMaxPngPixels = 4096ull * 4096ull;

// Any PNG (palette, grey, 16-bit, with or without alpha) as 8-bit RGBA. An image that declares
// more than kMaxPngPixels is refused (ImageError) before anything is allocated for it.
std::unique_ptr<Texture2D> DecodePng(std::string_view bytes);

// The texture as an 8-bit RGBA PNG file image.
std::string EncodePng(const Texture2D& texture);

// Encodes and writes the texture to `path` through a temporary file, so a reader never sees a
// half-written image. False (and a logged error) when the file cannot be written.
bool WritePng(const std::string& path, const Texture2D& texture);

// Lets `Resources::Load<Texture2D>("Sprite/Icon")` read "Sprite/Icon.png". Safe to call more
// than once.
void RegisterImageLoaders();

}  // namespace platform
