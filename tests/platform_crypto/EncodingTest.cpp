// Hex and Base64: RFC 4648 vectors, the hex reading rules of the game, strict Base64 rejection.
#include "platform/crypto/Encoding.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/crypto/CryptoError.h"

namespace platform::crypto {
namespace {

using namespace std::string_literals;

TEST(Hex, EncodesUppercaseTwoDigitsPerByte) {
  EXPECT_EQ(ToHex(""), "");
  EXPECT_EQ(ToHex("\x00\x01\x0a\xff"s), "00010AFF");
  EXPECT_EQ(ToHex("tornuwep"), "746F726E75776570");
  EXPECT_EQ(ToHexLower("\x00\xab\xcd"s), "00abcd");
}

TEST(Hex, DecodeCases) {
  struct Case {
    const char* hex;
    std::string bytes;
  };
  const Case cases[] = {
      {"", ""},
      {"00010AFF", "\x00\x01\x0a\xff"s},
      {"00010aff", "\x00\x01\x0a\xff"s},  // lowercase
      {"aBcD", "\xab\xcd"s},              // mixed case
      {"746F726E75776570", "tornuwep"},
      {"4", ""},        // a lone odd digit is ignored
      {"41424", "AB"},  // trailing odd digit ignored
      {"414f", "AO"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.hex);
    EXPECT_EQ(FromHex(c.hex), c.bytes);
  }
}

TEST(Hex, DecodeRejectsNonHexCharacters) {
  for (const char* bad : {"0G", "zz", "12 34", "0x12", "12\n", "-1",
                          "4142g" /* the ignored odd digit must still be hex */, "ab:cd"}) {
    SCOPED_TRACE(bad);
    EXPECT_THROW(FromHex(bad), CryptoError);
  }
  EXPECT_THROW(FromHex("41\0"s), CryptoError);
  EXPECT_THROW(FromHex("\xe4\xbd\xa0\xe5"s), CryptoError);  // UTF-8 text is not hex
}

TEST(Hex, ErrorNamesTheCharacterAndPosition) {
  try {
    FromHex("00G1");
    FAIL() << "no exception";
  } catch (const CryptoError& e) {
    EXPECT_STREQ(e.what(), "hex decode: 'G' (0x47) at position 2 is not a hex digit");
  }
}

TEST(Hex, RoundTripsAllByteValues) {
  std::string all;
  for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
  EXPECT_EQ(FromHex(ToHex(all)), all);
  EXPECT_EQ(FromHex(ToHexLower(all)), all);
}

TEST(Base64, Rfc4648Vectors) {
  struct Case {
    std::string bytes;
    const char* text;
  };
  const Case cases[] = {
      {"", ""},
      {"f", "Zg=="},
      {"fo", "Zm8="},
      {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="},
      {"fooba", "Zm9vYmE="},
      {"foobar", "Zm9vYmFy"},
      {"\xfb\xff\xbf"s, "+/+/"},  // the two non-alphanumeric characters
      {"\x00\x00\x00"s, "AAAA"},
      {"奶牛", "5aW254mb"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ToBase64(c.bytes), c.text);
    EXPECT_EQ(FromBase64(c.text), c.bytes);
  }
}

TEST(Base64, RoundTripsEveryLength) {
  std::string bytes;
  for (int n = 0; n < 70; ++n) {
    SCOPED_TRACE(n);
    EXPECT_EQ(FromBase64(ToBase64(bytes)), bytes);
    bytes.push_back(static_cast<char>(n * 101 + 7));
  }
}

TEST(Base64, DecodeRejectsInvalidText) {
  const char* cases[] = {
      "Zg",         // missing padding
      "Zg=",        // incomplete padding
      "Zm9vY",      // length not a multiple of 4
      "Z===",       // three padding characters
      "====",       // nothing but padding
      "Zg==Zg==",   // padding in the middle
      "Z=g=",       // '=' before a data character
      "Zm9v\n",     // line break
      "Zm9v YmFy",  // space
      " Zm9v",      // leading space
      "Zm9-",       // URL-safe alphabet
      "Zm9_",
      "Zm9*",              // not Base64 at all
      "Zh==",              // non-zero bits under the padding ("Zg==" is the canonical form)
      "Zm9=",              // same for one padding character ("Zm8=")
      "5aW2\xe7\x89\x9b",  // raw UTF-8
  };
  for (const char* text : cases) {
    SCOPED_TRACE(text);
    EXPECT_THROW(FromBase64(text), CryptoError);
  }
  EXPECT_THROW(FromBase64("Zm9\0"s), CryptoError);
}

}  // namespace
}  // namespace platform::crypto
