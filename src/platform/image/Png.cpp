/*
 * Converts between PNG bytes and RGBA textures with libpng's simplified API. Decoding checks the
 * signature, the header and the pixel count before it allocates, then hands the finished buffer to
 * a texture. Both directions report failure by throwing ImageError. WritePng turns an encoding
 * failure into a log entry and false, while the resource loader lets the exception pass to its
 * caller.
 */
#include "platform/image/Png.h"

#include <png.h>

#include <filesystem>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/Resources.h"

namespace platform {

namespace {

// libpng's simplified API keeps its error handling (setjmp) inside the library, so nothing
// unwinds through C frames; failures come back as a zero result and a message.
struct PngImage {
  png_image image{};
  // libpng rejects an image whose version field is not set, so this comes before any call that
  // uses it.
  PngImage() { image.version = PNG_IMAGE_VERSION; }
  // Releases what a begun read still holds when a later check throws; after a finished read
  // nothing is left and the call does nothing.
  ~PngImage() { png_image_free(&image); }
  PngImage(const PngImage&) = delete;
  PngImage& operator=(const PngImage&) = delete;
};

constexpr size_t kSignatureSize = 8;

}  // namespace

std::unique_ptr<Texture2D> DecodePng(std::string_view bytes) {
  if (bytes.size() < kSignatureSize ||
      png_sig_cmp(reinterpret_cast<png_const_bytep>(bytes.data()), 0, kSignatureSize) != 0)
    throw ImageError("not a PNG image (" + std::to_string(bytes.size()) +
                     " bytes without the PNG signature)");
  PngImage png;
  if (!png_image_begin_read_from_memory(&png.image, bytes.data(), bytes.size()))
    throw ImageError(std::string("cannot read PNG header: ") + png.image.message);
  // The width is widened to 64 bits before multiplying: in 32 bits, 65536 x 65536 would wrap to 0
  // and pass the limit.
  if (static_cast<uint64_t>(png.image.width) * png.image.height > kMaxPngPixels)
    throw ImageError("PNG image of " + std::to_string(png.image.width) + " x " +
                     std::to_string(png.image.height) + " pixels is larger than allowed");
  // Set after the header is read and before the size is computed: libpng converts to this format,
  // and PNG_IMAGE_SIZE counts four bytes per pixel from it.
  png.image.format = PNG_FORMAT_RGBA;
  const int width = static_cast<int>(png.image.width);
  const int height = static_cast<int>(png.image.height);
  std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(png.image));
  // A row stride of 0 means tightly packed rows from the top down, the layout Reset expects.
  if (!png_image_finish_read(&png.image, nullptr, pixels.data(), 0, nullptr))
    throw ImageError(std::string("cannot decode PNG: ") + png.image.message);
  // Starts at size zero because Reset takes over the decoded buffer, so no second one is filled
  // with zeros first.
  auto texture = std::make_unique<Texture2D>(0, 0);
  texture->Reset(width, height, std::move(pixels));
  return texture;
}

std::string EncodePng(const Texture2D& texture) {
  if (texture.width() == 0 || texture.height() == 0)
    throw ImageError("cannot encode an empty texture as PNG");
  PngImage png;
  png.image.width = static_cast<png_uint_32>(texture.width());
  png.image.height = static_cast<png_uint_32>(texture.height());
  png.image.format = PNG_FORMAT_RGBA;
  png_alloc_size_t size = 0;
  // First pass measures, second pass writes.
  if (!png_image_write_to_memory(&png.image, nullptr, &size, 0, texture.pixels().data(), 0,
                                 nullptr))
    throw ImageError(std::string("cannot encode PNG: ") + png.image.message);
  std::string out(size, '\0');
  // Here size goes in as the buffer's capacity and comes back as the bytes written, which the
  // resize below applies.
  if (!png_image_write_to_memory(&png.image, out.data(), &size, 0, texture.pixels().data(), 0,
                                 nullptr))
    throw ImageError(std::string("cannot encode PNG: ") + png.image.message);
  out.resize(size);
  return out;
}

bool WritePng(const std::string& path, const Texture2D& texture) {
  std::string bytes;
  try {
    bytes = EncodePng(texture);
  } catch (const ImageError& e) {
    Debug::LogError("cannot write " + path + ": " + e.what());
    return false;
  }
  if (!WriteFileAtomic(path, bytes)) {
    Debug::LogError("cannot write " + path);
    return false;
  }
  return true;
}

void RegisterImageLoaders() {
  Resources::RegisterLoader(
      typeid(Texture2D), {".png"},
      [](const std::string& file, const std::string& resourcePath) -> std::unique_ptr<Object> {
        std::string bytes;
        if (!ReadFileText(file, bytes)) throw ImageError("cannot read " + file);
        auto texture = DecodePng(bytes);
        // Only the last path part becomes the name: "Sprite/Icon" gives "Icon".
        texture->SetName(std::filesystem::path(resourcePath).filename().string());
        return texture;
      });
}

}  // namespace platform
