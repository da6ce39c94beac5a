// The pictures the stand-ins serve: a size beyond the cap, or pixels that do not match the
// size, are refused before anything is allocated or read.
#include "server/Png.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace server {
namespace {

TEST(ServerPng, PicturesBeyondTheCapOrWithTooFewPixelsAreRefused) {
  EXPECT_THROW(Badge("head", 30000), std::invalid_argument);
  EXPECT_THROW(QrCodeImage("https://example.com/share", 1000), std::invalid_argument);
  EXPECT_THROW(EncodePng(RgbImage{30000, 30000, {}}), std::invalid_argument);
  // Fewer pixels than the size says: libpng would read past the end of them.
  EXPECT_THROW(EncodePng(RgbImage{64, 64, std::vector<uint8_t>(64 * 3)}), std::invalid_argument);
  EXPECT_THROW(EncodePng(RgbImage{-1, 5, {}}), std::invalid_argument);

  const std::string png = EncodePng(Badge("head", 132));
  EXPECT_EQ(png.substr(1, 3), "PNG");
  EXPECT_EQ(QrCodeImage("https://example.com/share", 4).width % 4, 0);
}

}  // namespace
}  // namespace server
