/*
 * Keeps a texture's size and its RGBA bytes in step. The constructor and Reset both leave width ×
 * height × 4 bytes in the buffer, and the pixel accessors go through Offset, which checks the
 * coordinates before a byte is touched.
 */
#include "platform/image/Texture2D.h"

#include <stdexcept>

namespace platform {

Texture2D::Texture2D(int width, int height) {
  if (width < 0 || height < 0) throw std::invalid_argument("Texture2D: negative size");
  width_ = width;
  height_ = height;
  pixels_.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0);
}

size_t Texture2D::Offset(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_)
    throw std::out_of_range("Texture2D: pixel (" + std::to_string(x) + ", " + std::to_string(y) +
                            ") outside " + std::to_string(width_) + "×" + std::to_string(height_));
  // In a texture 10 pixels wide, (3, 2) starts at byte (2 × 10 + 3) × 4 = 92.
  return (static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4;
}

Rgba8 Texture2D::GetPixel(int x, int y) const {
  const uint8_t* p = pixels_.data() + Offset(x, y);
  return {p[0], p[1], p[2], p[3]};
}

void Texture2D::SetPixel(int x, int y, Rgba8 c) {
  uint8_t* p = pixels_.data() + Offset(x, y);
  p[0] = c.r;
  p[1] = c.g;
  p[2] = c.b;
  p[3] = c.a;
}

void Texture2D::Reset(int width, int height, std::vector<uint8_t> pixels) {
  // Checked before any member changes, so a mismatch throws and leaves the old image in place.
  if (width < 0 || height < 0 ||
      pixels.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4)
    throw std::invalid_argument("Texture2D: pixel data does not match the size");
  width_ = width;
  height_ = height;
  pixels_ = std::move(pixels);
}

}  // namespace platform
