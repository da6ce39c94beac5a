/*
 * Wraps the platform's DES-CBC and digest functions in the forms the game stores and sends.
 * DESEncrypt and DESDnScript use the caller's key as both key and IV and carry hex; Md5Encrypt and
 * Md5Decrypt use the inner pair from the settings and carry Base64; the file methods derive their
 * key from a SHA-1 digest and write raw bytes. Data must be read back by the partner of the method
 * that wrote it. Despite its name the Md5Encrypt pair is reversible, whereas Encrypt::Md5 is a
 * real digest.
 */
#include "data/EncryptionTools.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "platform/crypto/Des.h"
#include "platform/crypto/Digest.h"
#include "platform/crypto/Encoding.h"
#include "platform/crypto/Random.h"
#include "platform/engine/Prefs.h"
#include "state/ClientSettings.h"

namespace game {

namespace crypto = platform::crypto;

EncryptionTools::EncryptionTools() {
  // The inner pair is a setting (hex); data saved on the server depends on its value.
  auto& settings = ClientSettings::Get();
  try {
    innerKey_ = crypto::FromHex(settings.String("innerDataKeyHex"));
    innerIv_ = crypto::FromHex(settings.String("innerDataIvHex"));
  } catch (const crypto::CryptoError&) {
    // Both are cleared even if only the IV failed to parse, so a half-loaded pair is never used.
    innerKey_.clear();
    innerIv_.clear();  // the cipher then reports the missing key on first use
  }
}

std::string EncryptionTools::DESEncrypt(std::string_view content, std::string_view key,
                                        bool /*isNormal*/) const {
  // ASCII and UTF-8 bytes are the same for the 8-letter keys in use.
  return crypto::ToHex(crypto::DesCbcEncrypt(content, key, key));
}

std::string EncryptionTools::DESDnScript(std::string_view content, std::string_view skey) const {
  return crypto::DesCbcDecrypt(crypto::FromHex(content), skey, skey);
}

std::string EncryptionTools::Md5Encrypt(std::string_view strSource) const {
  return crypto::ToBase64(crypto::DesCbcEncrypt(strSource, innerKey_, innerIv_));
}

std::string EncryptionTools::Md5Decrypt(std::string_view source) const {
  return crypto::DesCbcDecrypt(crypto::FromBase64(source), innerKey_, innerIv_);
}

std::array<uint8_t, 2> EncryptionTools::CRC16(std::string_view data) {
  return crypto::Crc16Bytes(data);
}

namespace {
// Decodes bytes as UTF-8, putting U+FFFD in place of every byte that starts no valid sequence.
std::string DecodeUtf8Lossy(std::string_view bytes) {
  std::string out;
  size_t i = 0;
  while (i < bytes.size()) {
    auto b = static_cast<unsigned char>(bytes[i]);
    // The high bits of the first byte give the sequence length: 0x41 gives 1, 0xC3 gives 2, 0xE5
    // gives 3. A stray continuation byte such as 0x80 gives 0.
    size_t len = b < 0x80           ? 1
                 : (b >> 5) == 0x6  ? 2
                 : (b >> 4) == 0xE  ? 3
                 : (b >> 3) == 0x1E ? 4
                                    : 0;
    // The length is checked before the following bytes are read; a sequence cut off by the end
    // counts as invalid.
    bool ok = len > 0 && i + len <= bytes.size();
    // Each following byte must have the form 10xxxxxx; the loop stops at the first that does not.
    for (size_t k = 1; ok && k < len; ++k)
      ok = (static_cast<unsigned char>(bytes[i + k]) >> 6) == 2;
    if (ok) {
      out.append(bytes.substr(i, len));
      i += len;
    } else {
      // These three bytes are U+FFFD. Only one input byte is skipped, so the next gets its own
      // chance: C3 41 becomes U+FFFD followed by "A".
      out += "\xEF\xBF\xBD";
      ++i;
    }
  }
  return out;
}

std::string ReadAll(const std::string& path) {
  // Binary mode keeps the bytes as they are; newline translation would damage encrypted data.
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

void WriteAll(const std::string& path, const std::string& bytes) {
  if (!platform::WriteFileAtomic(path, bytes)) throw std::runtime_error("cannot write " + path);
}

std::string FileKey(std::string_view keyString) {
  // Eight bytes are the size of both a DES key and a DES block, so the callers can use the result
  // as key and IV.
  return crypto::Sha1(keyString).substr(0, 8);
}
}  // namespace

// The two checksum bytes are read as UTF-8, so the text is 2 to 6 bytes long: 41 FF gives "A" and
// U+FFFD.
std::string EncryptionTools::ToCRC16(std::string_view text) {
  auto b = CRC16(text);
  return DecodeUtf8Lossy(std::string_view(reinterpret_cast<const char*>(b.data()), b.size()));
}

void EncryptionTools::EncryptFile(const std::string& filePath, const std::string& savePath,
                                  std::string_view keyString) {
  std::string k = FileKey(keyString);
  // The source is read completely before anything is written, so both paths may name the same
  // file.
  WriteAll(savePath, crypto::DesCbcEncrypt(ReadAll(filePath), k, k));
}

void EncryptionTools::DecryptFile(const std::string& filePath, const std::string& savePath,
                                  std::string_view keyString) {
  std::string k = FileKey(keyString);
  WriteAll(savePath, crypto::DesCbcDecrypt(ReadAll(filePath), k, k));
}

// ---- Encrypt --------------------------------------------------------------------------------

std::string Encrypt::Md5(std::string_view str) {
  return crypto::Md5Hex(str);
}

std::string Encrypt::Md5(std::string_view strSource, std::string_view key) {
  // The first 8 characters (not bytes) of the key.
  size_t end = 0;
  for (int chars = 0; end < key.size() && chars < 8; ++chars) {
    auto b = static_cast<unsigned char>(key[end]);
    // Steps by the length the first byte announces. For the key "é12345678" the eight characters
    // end after 9 bytes, because "é" takes two.
    end += b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : 4;
  }
  // A key that breaks off inside a character can carry `end` past its size.
  if (end > key.size()) end = key.size();
  std::string text(strSource);
  text.append(key.substr(0, end));
  return crypto::Md5Hex(text);
}

std::string Encrypt::ToBase64String(std::string_view value) {
  return value.empty() ? std::string() : crypto::ToBase64(value);
}

// ---- RandomSystemUtil -----------------------------------------------------------------------

std::string RandomSystemUtil::CreateRKey() {
  static constexpr std::string_view kAlphabet =
      "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxy";
  // Eight ASCII characters are eight bytes, so the result fits DESEncrypt as a key without
  // conversion.
  return crypto::RandomString(8, kAlphabet);
}

}  // namespace game
