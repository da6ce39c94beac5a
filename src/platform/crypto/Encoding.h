// Text encodings of byte strings: hexadecimal and standard Base64 (RFC 4648, with padding).
#pragma once

#include <string>
#include <string_view>

namespace platform::crypto {

// Two uppercase hex digits per byte, no separators ("{0:X2}" per byte). Empty in, empty out.
std::string ToHex(std::string_view bytes);

// Same, lowercase digits (the form digests are written in).
std::string ToHexLower(std::string_view bytes);

// Reads pairs of hex digits, either case. A trailing odd digit is ignored, but it must still
// be a hex digit. Throws CryptoError on any other character (whitespace and "0x" included).
std::string FromHex(std::string_view hex);

// Standard alphabet (A-Z a-z 0-9 + /), '=' padding to a multiple of 4 characters, no line
// breaks. Empty in, empty out.
std::string ToBase64(std::string_view bytes);

// Strict inverse of ToBase64. Throws CryptoError on a character outside the alphabet
// (whitespace and the URL-safe '-' '_' included), a length that is not a multiple of 4,
// '=' anywhere but the last one or two places, or non-zero bits under the padding
// (a text ToBase64 would never write). The empty text decodes to no bytes.
std::string FromBase64(std::string_view text);

}  // namespace platform::crypto
