// An image in memory: width × height pixels of 8-bit RGBA, rows from the top down. It is an
// engine object, so scene code can hold it by `Ref` and see it as none once it is gone.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Object.h"

namespace platform {

struct Rgba8 {
  uint8_t r = 0, g = 0, b = 0, a = 0;
  bool operator==(const Rgba8&) const = default;
};

class Texture2D : public Object {
 public:
  // A texture of the given size, every pixel transparent black.
  Texture2D(int width, int height);

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  int width() const { return width_; }
  int height() const { return height_; }

  // width × height × 4 bytes, R G B A per pixel, the top row first.
  const std::vector<uint8_t>& pixels() const { return pixels_; }
  std::vector<uint8_t>& pixels() { return pixels_; }

  // (x, y) with y counted from the top row; out-of-range coordinates throw std::out_of_range.
  Rgba8 GetPixel(int x, int y) const;
  void SetPixel(int x, int y, Rgba8 colour);

  // Replaces size and pixels (what decoding into an existing texture does).
  void Reset(int width, int height, std::vector<uint8_t> pixels);

 private:
  size_t Offset(int x, int y) const;

  std::string name_;
  int width_ = 0;
  int height_ = 0;
  std::vector<uint8_t> pixels_;
};

}  // namespace platform
