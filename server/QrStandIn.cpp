/*
 * Serves two pages: an HTML page whose image address points to the second one, and the QR picture
 * itself as a PNG. Both read the text through the same function, and the first escapes it again so
 * that the second decodes the same bytes.
 */
#include "server/QrStandIn.h"

#include <optional>

#include "server/Png.h"
#include "server/Protocol.h"

namespace server {
namespace {

// Counted after decoding, in bytes rather than characters. A QR code at level M holds up to 2331
// bytes, so text within this limit fits.
constexpr size_t kMaxTextBytes = 1024;
constexpr int kPixelsPerModule = 8;

// "//host:port/" of the public base address.
std::string ProtocolRelativeBase(const Config& config) {
  std::string_view base = config.publicBaseUrl;
  size_t scheme = base.find("://");
  return "//" + std::string(scheme == std::string_view::npos ? base : base.substr(scheme + 3));
}

// The game appends the text (an address with its own "?" and "=") without escaping it, so
// the text is everything after "text=", percent escapes decoded.
std::optional<std::string> Text(const PageRequest& request) {
  constexpr std::string_view kName = "text=";
  // The query must begin with "text="; a parameter placed before it means no text. An "&" after it
  // belongs to the text and does not end it.
  if (!request.query.starts_with(kName)) return std::nullopt;
  std::string text = PercentDecode(std::string_view(request.query).substr(kName.size()));
  if (text.empty() || text.size() > kMaxTextBytes) return std::nullopt;
  return text;
}

Page CodePage(const PageRequest& request, const Context& context) {
  std::optional<std::string> text = Text(request);
  if (!text) return Page::Error(400, "text must be 1 to 1024 bytes");
  Page page;
  page.contentType = "text/html; charset=utf-8";
  page.body =
      "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>QR</title></head><body>"
      "<img src=\"" +
      ProtocolRelativeBase(context.config) + "api/qrcode/png?text=" + QueryEscape(*text) +
      "\" alt=\"qrcode\"></body></html>";
  return page;
}

Page CodePicture(const PageRequest& request) {
  std::optional<std::string> text = Text(request);
  if (!text) return Page::Error(400, "text must be 1 to 1024 bytes");
  Page page;
  page.contentType = "image/png";
  page.body = EncodePng(QrCodeImage(*text, kPixelsPerModule));
  return page;
}

}  // namespace

std::string QueryEscape(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  // The loop variable is unsigned so that bytes from 0x80 up give an index of 0 to 15: 0xE4
  // becomes "%E4", where a signed char would index below the table.
  for (unsigned char ch : text) {
    bool unreserved = (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') ||
                      (ch >= '0' && ch <= '9') || ch == '-' || ch == '_' || ch == '.' || ch == '~';
    if (unreserved) {
      out += static_cast<char>(ch);
    } else {
      out += '%';
      out += kHex[ch >> 4];
      out += kHex[ch & 15];
    }
  }
  return out;
}

void AddQrPages(Pages& pages, Context& context) {
  // The handler keeps a reference to the context, which therefore has to outlive the pages.
  pages.emplace_back("api/qrcode/code", [&](const PageRequest& r) { return CodePage(r, context); });
  pages.emplace_back("api/qrcode/png", [](const PageRequest& r) { return CodePicture(r); });
}

}  // namespace server
