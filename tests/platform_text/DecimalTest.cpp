/*
 * Checks that ParseDecimal<T> returns a number only when the whole text is one decimal number that
 * fits T, and std::nullopt otherwise. Fractions and exponents are read for floating-point types
 * only, a minus sign for signed types only. The tests move from accepted texts to those refused
 * for every type tried, then to those refused for the kind of type, and last to values out of
 * range.
 */
#include "platform/text/Decimal.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

using platform::ParseDecimal;

namespace {

TEST(ParseDecimal, ReadsWholeDecimalTexts) {
  EXPECT_EQ(ParseDecimal<int32_t>("0"), 0);
  EXPECT_EQ(ParseDecimal<int32_t>("42"), 42);
  EXPECT_EQ(ParseDecimal<int32_t>("-42"), -42);
  EXPECT_EQ(ParseDecimal<int32_t>("007"), 7);
  EXPECT_EQ(ParseDecimal<int32_t>("2147483647"), INT32_MAX);
  EXPECT_EQ(ParseDecimal<int32_t>("-2147483648"), INT32_MIN);
  EXPECT_EQ(ParseDecimal<int64_t>("1735689600"), 1735689600);
  EXPECT_EQ(ParseDecimal<int64_t>("9223372036854775807"), INT64_MAX);
  EXPECT_EQ(ParseDecimal<uint64_t>("18446744073709551615"), UINT64_MAX);
  EXPECT_EQ(ParseDecimal<double>("1.5"), 1.5);
  EXPECT_EQ(ParseDecimal<double>("-0.25"), -0.25);
  EXPECT_EQ(ParseDecimal<double>(".5"), 0.5);
  EXPECT_EQ(ParseDecimal<double>("2e3"), 2000.0);
  // A plus sign is accepted in the exponent, though a leading one is refused below.
  EXPECT_EQ(ParseDecimal<double>("1e+2"), 100.0);
  EXPECT_EQ(ParseDecimal<double>("12"), 12.0);
  // 0.46 has no exact binary form, so equality demands the same rounding as the compiler's 0.46f.
  EXPECT_EQ(ParseDecimal<float>("0.46"), 0.46f);
}

// Every reader refuses the same texts; none is read as a partial number or as zero.
TEST(ParseDecimal, RefusesEverythingButTheWholeNumber) {
  // Several entries, such as inf, nan, 0x1p3 and " 1", are ones the C library's strtod would read.
  const char* const badForAll[] = {
      "",    " ",    " 1",  "1 ",  "\t1",      "1\n",  "-",    "+",     "+1",    "- 1",
      "--1", "1-",   "1a",  "a1",  "12px",     "0x1A", "0x10", "1,000", "1_000", "١٢",
      "inf", "-inf", "nan", "NaN", "infinity", "e5",   ".",    "1e",    "1e+",   "0x1p3",
  };
  for (const char* text : badForAll) {
    // The quotes make leading and trailing spaces visible in a failure message.
    SCOPED_TRACE(std::string("\"") + text + "\"");
    EXPECT_EQ(ParseDecimal<int32_t>(text), std::nullopt);
    EXPECT_EQ(ParseDecimal<int64_t>(text), std::nullopt);
    EXPECT_EQ(ParseDecimal<uint32_t>(text), std::nullopt);
    EXPECT_EQ(ParseDecimal<float>(text), std::nullopt);
    EXPECT_EQ(ParseDecimal<double>(text), std::nullopt);
  }
  // A text with a NUL inside is not cut short at it.
  EXPECT_EQ(ParseDecimal<int32_t>(std::string_view("12\0"
                                                   "3",
                                                   4)),
            std::nullopt);
}

TEST(ParseDecimal, RefusesFractionsForIntegersAndSignsForUnsigned) {
  // The form decides, not the value: "1.0" and "1e3" are whole numbers and are still refused.
  const char* const notWhole[] = {"1.5", "1.", "1.0", "1e3", "-0.5"};
  for (const char* text : notWhole) {
    SCOPED_TRACE(text);
    EXPECT_EQ(ParseDecimal<int32_t>(text), std::nullopt);
    EXPECT_EQ(ParseDecimal<int64_t>(text), std::nullopt);
  }
  EXPECT_EQ(ParseDecimal<uint32_t>("-1"), std::nullopt);
  // Zero would fit, so it is the sign itself that is refused.
  EXPECT_EQ(ParseDecimal<uint64_t>("-0"), std::nullopt);
  EXPECT_EQ(ParseDecimal<uint32_t>("4294967295"), UINT32_MAX);
}

TEST(ParseDecimal, RefusesValuesOutsideTheType) {
  // One past each limit accepted in the first test.
  EXPECT_EQ(ParseDecimal<int32_t>("2147483648"), std::nullopt);
  EXPECT_EQ(ParseDecimal<int32_t>("-2147483649"), std::nullopt);
  EXPECT_EQ(ParseDecimal<int64_t>("9223372036854775808"), std::nullopt);
  EXPECT_EQ(ParseDecimal<uint32_t>("4294967296"), std::nullopt);
  EXPECT_EQ(ParseDecimal<uint64_t>("18446744073709551616"), std::nullopt);
  EXPECT_EQ(ParseDecimal<int64_t>("99999999999999999999999"), std::nullopt);
  // The largest float is about 3.4e38 and the largest double about 1.8e308; beyond them the result
  // is empty, not infinity.
  EXPECT_EQ(ParseDecimal<float>("1e39"), std::nullopt);
  EXPECT_EQ(ParseDecimal<double>("1e309"), std::nullopt);
  EXPECT_EQ(ParseDecimal<double>("-1e309"), std::nullopt);
}

}  // namespace
