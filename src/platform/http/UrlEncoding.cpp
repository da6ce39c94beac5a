/*
 * Percent-encodes text byte by byte and joins the encoded name and value pairs into a form body.
 */
#include "platform/http/UrlEncoding.h"

namespace platform {

std::string UrlEncode(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  // Bytes are taken as unsigned, so the UTF-8 byte 0xC3 splits into 12 and 3 and gives %C3; a
  // negative char would index outside kHex.
  for (unsigned char c : text) {
    bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                      c == '-' || c == '.' || c == '_' || c == '~';
    if (unreserved) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 0x0F];
    }
  }
  return out;
}

std::string EncodeForm(const std::vector<HttpFormField>& fields) {
  std::string out;
  for (const auto& f : fields) {
    if (!out.empty()) out += '&';
    out += UrlEncode(f.name);
    out += '=';
    out += UrlEncode(f.value);
  }
  return out;
}

}  // namespace platform
