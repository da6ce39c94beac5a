/*
 * Draws badges and QR codes as RGB pixels in memory and turns such pixels into PNG bytes.
 * QrCodeImage enlarges the matrix from QrModules, and its result or a Badge can go straight to
 * EncodePng. The three share one pixel cap, checked before the large buffers are allocated.
 */
#include "server/Png.h"

#include <png.h>
#include <qrencode.h>

#include <memory>
#include <stdexcept>

#include "platform/crypto/Digest.h"

namespace server {
namespace {

// libpng calls this for each chunk of output; the io pointer is the string that EncodePng
// registered with png_set_write_fn.
void AppendToString(png_structp png, png_bytep data, png_size_t length) {
  auto* out = static_cast<std::string*>(png_get_io_ptr(png));
  out->append(reinterpret_cast<const char*>(data), length);
}

void Flush(png_structp) {}

// Refuses a picture beyond the cap before its pixels are allocated.
void CheckSize(int64_t width, int64_t height) {
  // Negative sides are refused first, since the cast to unsigned would turn them into huge
  // numbers. The product is taken in 64 bits, so two large int sides cannot wrap below the cap;
  // 4096 x 4096 itself still passes.
  if (width < 0 || height < 0 ||
      static_cast<uint64_t>(width) * static_cast<uint64_t>(height) > kMaxPngPixels)
    throw std::invalid_argument("png: an image of " + std::to_string(width) + " x " +
                                std::to_string(height) + " pixels is larger than allowed");
}

}  // namespace

std::string EncodePng(const RgbImage& image) {
  CheckSize(image.width, image.height);
  if (image.width == 0 || image.height == 0) throw std::invalid_argument("png: an empty image");
  // The row pointers below are computed from width and height alone, so a shorter buffer would
  // make libpng read past its end.
  if (image.pixels.size() != static_cast<size_t>(image.width) * image.height * 3)
    throw std::invalid_argument("png: the pixels do not match the image's size");
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) throw std::runtime_error("png: cannot create the writer");
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    throw std::runtime_error("png: cannot create the header");
  }
  // Both objects live outside the setjmp region, so the throw after a longjmp still destroys them
  // normally.
  std::string out;
  std::vector<png_bytep> rows(static_cast<size_t>(image.height));
  // libpng reports errors by longjmp; nothing with a destructor is created after this point.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    throw std::runtime_error("png: encoding failed");
  }
  png_set_write_fn(png, &out, AppendToString, Flush);
  png_set_IHDR(png, info, static_cast<png_uint_32>(image.width),
               static_cast<png_uint_32>(image.height), 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  // Each pointer marks the start of a row inside the image's own buffer, without a copy: at width
  // 10, row 2 begins at byte 60. The const_cast only satisfies libpng's signature.
  for (int y = 0; y < image.height; ++y)
    rows[static_cast<size_t>(y)] = const_cast<png_bytep>(image.pixels.data()) +
                                   static_cast<size_t>(y) * static_cast<size_t>(image.width) * 3;
  png_set_rows(png, info, rows.data());
  png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}

RgbImage Badge(std::string_view seed, int size) {
  CheckSize(size, size);
  std::string digest = platform::crypto::Md5(seed);
  auto byte = [&](int i) { return static_cast<uint8_t>(digest[static_cast<size_t>(i)]); };
  // Background channels fall in 64 to 191 and the disc's in 192 to 255, so the disc is brighter in
  // every channel whatever the digest holds.
  uint8_t back[3] = {static_cast<uint8_t>(64 + byte(0) / 2), static_cast<uint8_t>(64 + byte(1) / 2),
                     static_cast<uint8_t>(64 + byte(2) / 2)};
  uint8_t front[3] = {static_cast<uint8_t>(255 - byte(3) / 4),
                      static_cast<uint8_t>(255 - byte(4) / 4),
                      static_cast<uint8_t>(255 - byte(5) / 4)};
  RgbImage image{size, size, std::vector<uint8_t>(static_cast<size_t>(size) * size * 3)};
  // Pixel positions count from 0, so the middle of a 5-pixel side is 2.0 and the disc is
  // symmetric; its radius there is 1.5.
  double centre = (size - 1) / 2.0, radius = size * 0.3;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      double dx = x - centre, dy = y - centre;
      const uint8_t* colour = dx * dx + dy * dy <= radius * radius ? front : back;
      uint8_t* p = &image.pixels[(static_cast<size_t>(y) * size + x) * 3];
      p[0] = colour[0];
      p[1] = colour[1];
      p[2] = colour[2];
    }
  return image;
}

std::vector<bool> QrModules(std::string_view text, int& width) {
  std::string copy(text);
  // Version 0 lets libqrencode pick the smallest code that fits. The unique_ptr frees the code on
  // every way out, and the string copy supplies the terminating zero the C call needs.
  std::unique_ptr<QRcode, decltype(&QRcode_free)> code(
      QRcode_encodeString8bit(copy.c_str(), 0, QR_ECLEVEL_M), &QRcode_free);
  if (!code) throw std::invalid_argument("the text does not fit a QR code");
  width = code->width;
  std::vector<bool> modules(static_cast<size_t>(width) * width);
  // The lowest bit of a libqrencode module byte is its colour, 1 for dark; the higher bits
  // describe the module's role and are masked off.
  for (size_t i = 0; i < modules.size(); ++i) modules[i] = (code->data[i] & 1) != 0;
  return modules;
}

RgbImage QrCodeImage(std::string_view text, int scale) {
  int modulesWide = 0;
  std::vector<bool> modules = QrModules(text, modulesWide);
  constexpr int kQuiet = 4;
  // The side is computed in 64 bits here because the int product on the next statement could
  // overflow for a large scale. Only after this check is it known to fit.
  CheckSize(static_cast<int64_t>(modulesWide + 2 * kQuiet) * scale,
            static_cast<int64_t>(modulesWide + 2 * kQuiet) * scale);
  int side = (modulesWide + 2 * kQuiet) * scale;
  RgbImage image{side, side, std::vector<uint8_t>(static_cast<size_t>(side) * side * 3, 255)};
  for (int my = 0; my < modulesWide; ++my)
    for (int mx = 0; mx < modulesWide; ++mx) {
      if (!modules[static_cast<size_t>(my) * modulesWide + mx]) continue;
      for (int y = 0; y < scale; ++y)
        for (int x = 0; x < scale; ++x) {
          // The quiet zone shifts both axes. With 21 modules at scale 8 the side is (21 + 8) * 8 =
          // 232, and module (0, 0) starts at row 32, column 32, pixel 32 * 232 + 32 = 7456.
          size_t px =
              static_cast<size_t>((my + kQuiet) * scale + y) * side + (mx + kQuiet) * scale + x;
          image.pixels[px * 3] = image.pixels[px * 3 + 1] = image.pixels[px * 3 + 2] = 0;
        }
    }
  return image;
}

}  // namespace server
