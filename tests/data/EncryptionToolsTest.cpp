/*
 * Pins down the ciphers, digests and key helpers with fixed vectors and round trips, so that data
 * written elsewhere stays readable. Table text is encrypted with DES in CBC mode and written as
 * hex; server game data first passes through an inner layer that yields base64, and is undone in
 * the reverse order. Failures in these layers surface as CryptoError. The last test covers
 * ClientSettings, which supplies the table key.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "data/EncryptionTools.h"
#include "state/ClientSettings.h"
#include "support/EngineFixture.h"

using namespace game;
using platform::crypto::CryptoError;

namespace {

// DES needs a key of exactly 8 bytes; the same bytes also serve as the initialisation vector.
const std::string kTableKey = "tornuwep";

TEST(EncryptionTools, TableCipherMatchesTheStockCommandLine) {
  auto* t = EncryptionTools::Inst();
  // printf '{"a":"牛"}' | openssl enc -des-cbc -provider legacy -provider default
  //   -K 746f726e75776570 -iv 746f726e75776570 | xxd -p -u
  const std::string hex = "433053867E03D2A0342D94283DBC8F7B";
  // The text is 11 bytes in UTF-8, as the Chinese character takes 3. Padding brings it to 16
  // bytes, two DES blocks, hence 32 hex digits.
  EXPECT_EQ(t->DESEncrypt("{\"a\":\"牛\"}", kTableKey, true), hex);
  EXPECT_EQ(t->DESDnScript(hex, kTableKey), "{\"a\":\"牛\"}");
  // Hex is read in either case, and a trailing odd digit is ignored.
  std::string lower = hex;
  for (auto& c : lower) c = static_cast<char>(std::tolower(c));
  EXPECT_EQ(t->DESDnScript(lower + "F", kTableKey), "{\"a\":\"牛\"}");
  EXPECT_EQ(t->DESEncrypt("", kTableKey, true).size(), 16u);
  for (const std::string& text :
       std::vector<std::string>{"", "x", "奶牛农场 🐄 第一天", std::string(1000, 'q')})
    EXPECT_EQ(t->DESDnScript(t->DESEncrypt(text, kTableKey, true), kTableKey), text);
}

TEST(EncryptionTools, BadInputFailsWithAnError) {
  auto* t = EncryptionTools::Inst();
  // Seven bytes pad to one block, so this is 16 hex digits. The truncated case keeps 8 of them,
  // only 4 bytes, which is no whole block.
  std::string good = t->DESEncrypt("payload", kTableKey, true);
  struct Case {
    const char* what;
    // The call is stored rather than made here, so that it throws inside EXPECT_THROW and not
    // while the table is being built.
    std::function<void()> call;
  };
  for (const Case& c : std::vector<Case>{
           {"short key", [&] { t->DESEncrypt("x", "short", true); }},
           {"not hex", [&] { t->DESDnScript("ZZ" + good.substr(2), kTableKey); }},
           {"truncated", [&] { t->DESDnScript(good.substr(0, 8), kTableKey); }},
           {"wrong key", [&] { t->DESDnScript(good, "abcdefgh"); }},
           {"bad base64", [&] { t->Md5Decrypt("not base64!"); }},
       }) {
    EXPECT_THROW(c.call(), CryptoError) << c.what;
  }
}

TEST(EncryptionTools, InnerLayerRoundTripsThroughBase64) {
  auto* t = EncryptionTools::Inst();
  std::string json = R"({"gMainTaskProgress":1,"name":"小明"})";
  std::string b64 = t->Md5Encrypt(json);
  EXPECT_EQ(b64.size() % 4, 0u);
  EXPECT_EQ(t->Md5Decrypt(b64), json);
  // The two layers of the server game data, as the session sends and reads them.
  std::string sent = t->DESEncrypt(t->Md5Encrypt(json), kTableKey, true);
  // The outer DES layer has to come off first, because the inner one expects base64 and not hex.
  EXPECT_EQ(t->Md5Decrypt(t->DESDnScript(sent, kTableKey)), json);
}

TEST(EncryptionTools, DigestsAndKeys) {
  EXPECT_EQ(Encrypt::Md5("hello"), "5d41402abc4b2a76b9719d911017c592");
  EXPECT_EQ(Encrypt::Md5(""), "d41d8cd98f00b204e9800998ecf8427e");
  // The request authorisation: user id followed by the first 8 characters of the token.
  EXPECT_EQ(Encrypt::Md5("abc", "12345678TAIL"), "9a361ed860ec2617da5af72079594a21");
  EXPECT_EQ(Encrypt::ToBase64String(""), "");
  EXPECT_EQ(Encrypt::ToBase64String("牛"), "54mb");
  auto crc = EncryptionTools::CRC16("");
  EXPECT_EQ(crc[0], 0);
  EXPECT_EQ(crc[1], 0);
  crc = EncryptionTools::CRC16("123456789");
  // The high byte comes first. 0x4B37 is the well-known check value of CRC-16/MODBUS for this
  // input.
  EXPECT_EQ((crc[0] << 8) | crc[1], 0x4B37);
  // The text form is the two CRC bytes taken as characters: 0x4B is 'K' and 0x37 is '7'.
  EXPECT_EQ(EncryptionTools::ToCRC16("123456789"), "K7");
  // Keys are random, so many are drawn to cover the alphabet: digits, uppercase letters and a to
  // y, without z. Eight characters is also the length DES takes.
  for (int i = 0; i < 200; ++i) {
    std::string k = RandomSystemUtil::CreateRKey();
    ASSERT_EQ(k.size(), 8u);
    for (char c : k) ASSERT_TRUE(std::isdigit(c) || std::isupper(c) || (c >= 'a' && c <= 'y')) << k;
  }
}

TEST(EncryptionTools, FilesRoundTripUnderTheirDerivedKey) {
  auto dir = testing_support::MakeTempDir("files");
  std::ofstream(dir + "/plain.txt") << "牧场存档";
  // The passphrase is 10 characters long, which the 8-byte table cipher would not take as a key;
  // here a key is derived from it.
  EncryptionTools::EncryptFile(dir + "/plain.txt", dir + "/enc.bin", "passphrase");
  EncryptionTools::DecryptFile(dir + "/enc.bin", dir + "/dec.txt", "passphrase");
  std::ifstream in(dir + "/dec.txt");
  std::string back((std::istreambuf_iterator<char>(in)), {});
  EXPECT_EQ(back, "牧场存档");
  EXPECT_THROW(EncryptionTools::DecryptFile(dir + "/missing", dir + "/x", "k"), std::runtime_error);
  std::filesystem::remove_all(dir);
}

TEST(ClientSettings, KeysComeFromTheSettingsFileAndFlagsOverrideThem) {
  // One reference is enough for the whole test: overrides set or cleared later show through it. An
  // override hides the file's value without replacing it, so clearing brings that value back.
  auto& s = ClientSettings::Get();
  EXPECT_EQ(s.String("tableKey"), "tornuwep");
  ClientSettings::Set("developBaseUrl", "http://127.0.0.1:1234/");
  EXPECT_EQ(s.String("developBaseUrl"), "http://127.0.0.1:1234/");
  ClientSettings::ClearOverrides();
  EXPECT_EQ(s.String("developBaseUrl"), "http://127.0.0.1:9666/");
  EXPECT_EQ(s.String("absent", "d"), "d");
  platform::MemoryLogSink log;
  EXPECT_FALSE(ClientSettings::LoadFrom("/nonexistent/client.json"));
  EXPECT_EQ(s.String("tableKey"), "tornuwep");  // the old values stay
}

}  // namespace
