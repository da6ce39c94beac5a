// DES-CBC: published and openssl-computed vectors, round trips, and every failure path.
#include "platform/crypto/Des.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/crypto/CryptoError.h"
#include "platform/crypto/Encoding.h"

namespace platform::crypto {
namespace {

struct DesVector {
  const char* name;
  std::string key;  // raw bytes
  std::string iv;   // raw bytes
  std::string plaintext;
  const char* cipherHex;
};

// Expected ciphertexts from
//   printf '<plaintext>' | openssl enc -des-cbc -provider legacy -provider default -K <key> -iv
//   <iv>
// The first is the CBC example of FIPS 81 (its three blocks) plus the PKCS#7 padding block.
const DesVector kVectors[] = {
    {"fips81", FromHex("0123456789ABCDEF"), FromHex("1234567890ABCDEF"), "Now is the time for all ",
     "E5C7CDDE872BF27C43E934008C389C0F683788499A7C05F662C16A27E4FCF277"},
    {"empty, table key", "tornuwep", "tornuwep", "", "507AFCEC129A91BA"},
    {"short, table key", "tornuwep", "tornuwep", "hello", "ECCF4252892169C9"},
    {"one full block adds a padding block", "tornuwep", "tornuwep", "12345678",
     "6337A169D4E69FB86F69D4A27693BBB8"},
    {"chinese json", "tornuwep", "tornuwep", "{\"level\":1,\"name\":\"奶牛\"}",
     "F9C64DE2B48BFB950D7EE3DD7EBE51ED1B5E339DDF535D1DBE7083AD64221F43"},
    {"chinese text", "tornuwep", "tornuwep", "你好，世界", "A5E81C36CA5F6D6145D69BB9D98E27DE"},
    {"key differs from iv", FromHex("0123456789ABCDEF"), FromHex("FEDCBA9876543210"), "abc",
     "857C6B5D504F30EF"},
};

TEST(Des, KnownVectorsEncryptAndDecrypt) {
  for (const auto& v : kVectors) {
    SCOPED_TRACE(v.name);
    EXPECT_EQ(ToHex(DesCbcEncrypt(v.plaintext, v.key, v.iv)), v.cipherHex);
    EXPECT_EQ(DesCbcDecrypt(FromHex(v.cipherHex), v.key, v.iv), v.plaintext);
  }
}

TEST(Des, EmptyTextIsOnePaddingBlock) {
  const std::string hex = ToHex(DesCbcEncrypt("", "tornuwep", "tornuwep"));
  EXPECT_EQ(hex.size(), 16u);
  EXPECT_EQ(DesCbcDecrypt(FromHex(hex), "tornuwep", "tornuwep"), "");
}

TEST(Des, RoundTripsEveryLengthAndBinaryBytes) {
  const std::string key = FromHex("00FF10EE20DD30CC");  // binary key, as the inner data key is
  const std::string iv = FromHex("8877665544332211");
  std::string text;
  for (int n = 0; n <= 40; ++n) {
    SCOPED_TRACE(n);
    const std::string cipher = DesCbcEncrypt(text, key, iv);
    EXPECT_EQ(cipher.size(), (text.size() / 8 + 1) * 8);
    EXPECT_EQ(DesCbcDecrypt(cipher, key, iv), text);
    text.push_back(static_cast<char>(n * 37));  // includes '\0' and bytes above 0x7F
  }
}

TEST(Des, RoundTripsChineseTextThroughHex) {
  const std::string text = "奶牛🐄 农场：今日收益 ¥12.50 — 看视频领取";
  const std::string hex = ToHex(DesCbcEncrypt(text, "tornuwep", "tornuwep"));
  EXPECT_EQ(DesCbcDecrypt(FromHex(hex), "tornuwep", "tornuwep"), text);
}

struct DesFailure {
  const char* name;
  std::string ciphertext;
  std::string key;
  std::string iv;
};

TEST(Des, DecryptFailuresThrowCryptoError) {
  const DesFailure cases[] = {
      {"key too short", FromHex("ECCF4252892169C9"), "tornuwe", "tornuwep"},
      {"key too long", FromHex("ECCF4252892169C9"), "tornuwepx", "tornuwep"},
      {"iv too short", FromHex("ECCF4252892169C9"), "tornuwep", ""},
      {"empty ciphertext", "", "tornuwep", "tornuwep"},
      {"partial block", FromHex("ECCF42528921"), "tornuwep", "tornuwep"},
      {"block and a half", FromHex("6337A169D4E69FB86F69D4A2"), "tornuwep", "tornuwep"},
      // Encrypted with -nopad: the last plaintext byte is ' ' (0x20), not a padding byte.
      {"bad padding", FromHex("E5C7CDDE872BF27C43E934008C389C0F683788499A7C05F6"),
       FromHex("0123456789ABCDEF"), FromHex("1234567890ABCDEF")},
      // With these keys the decrypted last bytes are 0x48, 0x03 (after 0x5D 0x1F) and 0x33.
      {"wrong key", FromHex("ECCF4252892169C9"), "tornuwex", "tornuwex"},
      {"wrong key, two blocks", FromHex("6337A169D4E69FB86F69D4A27693BBB8"), "abcdefgh",
       "abcdefgh"},
      {"wrong key, padding byte 3 but not 03 03 03", FromHex("ECCF4252892169C9"), "abcdefgh",
       "abcdefgh"},
      {"corrupted last block", FromHex("6337A169D4E69FB86F69D4A27693BBB9"), "tornuwep", "tornuwep"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_THROW(DesCbcDecrypt(c.ciphertext, c.key, c.iv), CryptoError);
  }
}

TEST(Des, EncryptRejectsBadKeyOrIvLength) {
  EXPECT_THROW(DesCbcEncrypt("x", "", "tornuwep"), CryptoError);
  EXPECT_THROW(DesCbcEncrypt("x", "奶牛奶", "tornuwep"), CryptoError);  // 9 UTF-8 bytes
  EXPECT_THROW(DesCbcEncrypt("x", "tornuwep", "1234567"), CryptoError);
}

TEST(Des, ErrorMessagesSayWhatWasWrong) {
  try {
    DesCbcEncrypt("x", "short", "tornuwep");
    FAIL() << "no exception";
  } catch (const CryptoError& e) {
    EXPECT_NE(std::string(e.what()).find("key must be 8 bytes, got 5"), std::string::npos)
        << e.what();
  }
  try {
    DesCbcDecrypt(FromHex("ECCF4252892169C9"), "tornuwex", "tornuwex");
    FAIL() << "no exception";
  } catch (const CryptoError& e) {
    EXPECT_NE(std::string(e.what()).find("padding"), std::string::npos) << e.what();
  }
}

}  // namespace
}  // namespace platform::crypto
