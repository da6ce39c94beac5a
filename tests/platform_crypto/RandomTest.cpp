// Secure random: sizes, alphabet membership, rough uniformity, failures.
#include "platform/crypto/Random.h"

#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>

#include "platform/crypto/CryptoError.h"

namespace platform::crypto {
namespace {

// The game's request key alphabet: digits, capitals, small letters without 'z'.
constexpr std::string_view kRequestKeyAlphabet =
    "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxy";

TEST(Random, BytesHaveTheAskedSizeAndDiffer) {
  EXPECT_EQ(RandomBytes(0), "");
  EXPECT_EQ(RandomBytes(1).size(), 1u);
  const std::string a = RandomBytes(32), b = RandomBytes(32);
  EXPECT_EQ(a.size(), 32u);
  EXPECT_NE(a, b);  // 2^-256 chance of a false failure
}

TEST(Random, StringUsesOnlyTheAlphabet) {
  ASSERT_EQ(kRequestKeyAlphabet.size(), 61u);
  std::set<char> seen;
  for (int i = 0; i < 2000; ++i) {
    const std::string key = RandomString(8, kRequestKeyAlphabet);
    ASSERT_EQ(key.size(), 8u);
    for (const char c : key) {
      ASSERT_NE(kRequestKeyAlphabet.find(c), std::string_view::npos) << key;
      seen.insert(c);
    }
  }
  EXPECT_EQ(seen.size(), kRequestKeyAlphabet.size());  // 16000 draws reach every character
  EXPECT_EQ(seen.count('z'), 0u);
}

TEST(Random, StringEdgeCases) {
  EXPECT_EQ(RandomString(0, ""), "");
  EXPECT_EQ(RandomString(5, "x"), "xxxxx");
  EXPECT_THROW(RandomString(1, ""), CryptoError);
}

TEST(Random, BelowStaysInRangeAndIsRoughlyUniform) {
  EXPECT_THROW(RandomBelow(0), CryptoError);
  EXPECT_EQ(RandomBelow(1), 0u);
  // 3 does not divide 256 or 2^32: a modulo-biased draw would still pass this loose check,
  // but a broken range or a stuck generator would not.
  std::array<int, 3> counts{};
  constexpr int kDraws = 30000;
  for (int i = 0; i < kDraws; ++i) {
    const std::uint32_t v = RandomBelow(3);
    ASSERT_LT(v, 3u);
    ++counts[v];
  }
  for (const int n : counts) {
    EXPECT_GT(n, kDraws / 3 - 600);  // ~7 standard deviations
    EXPECT_LT(n, kDraws / 3 + 600);
  }
  for (int i = 0; i < 1000; ++i) ASSERT_LT(RandomBelow(0x80000001u), 0x80000001u);
}

}  // namespace
}  // namespace platform::crypto
