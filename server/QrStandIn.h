// A stand-in for the QR-code image service the game uses for its share card:
//   "api/qrcode/code?text=…"  a small page whose first "<img src=" holds the protocol-relative
//                             address ("//host:port/…") of the code's picture;
//   "api/qrcode/png?text=…"   that picture: the QR code of the text as a PNG.
#pragma once

#include "server/Endpoint.h"

namespace server {

void AddQrPages(Pages& pages, Context& context);

// Percent-encodes everything but the unreserved characters, for a query value.
std::string QueryEscape(std::string_view text);

}  // namespace server
