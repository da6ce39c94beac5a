/*
 * Checks that ParseHexColor turns # and six or eight hex digits, in either case, into four floats
 * from 0 to 1, with alpha 1 when six are given, and refuses other texts.
 */
#include "platform/text/HexColor.h"

#include <gtest/gtest.h>

#include <array>

using platform::ParseHexColor;

namespace {

TEST(ParseHexColor, ReadsSixOrEightDigits) {
  using Rgba = std::array<float, 4>;
  EXPECT_EQ(ParseHexColor("#FF0000"), (Rgba{1, 0, 0, 1}));
  EXPECT_EQ(ParseHexColor("#00ff0080"), (Rgba{0, 1, 0, 128 / 255.f}));
  EXPECT_EQ(ParseHexColor("#0A0b0C"), (Rgba{10 / 255.f, 11 / 255.f, 12 / 255.f, 1}));
}

TEST(ParseHexColor, RefusesEveryOtherText) {
  // The full-width entry is nine bytes in UTF-8, the length of a valid eight-digit colour, so
  // length alone cannot refuse it.
  for (const char* text : {"", "#", "FF0000", "#FF000", "#FF00000", "#FF0000000", " #FF0000",
                           "#FF0000 ", "#GG0000", "#-F0000", "#+F0000", "#0x0000", "#ＦＦ00"}) {
    SCOPED_TRACE(text);
    EXPECT_EQ(ParseHexColor(text), std::nullopt);
  }
  EXPECT_EQ(ParseHexColor("#\xff\xfe\xfd\xfc\xfb\xfa"), std::nullopt);  // bytes above 127
}

}  // namespace
