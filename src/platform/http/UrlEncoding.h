// Percent-encoding of URL parts and of form bodies (application/x-www-form-urlencoded).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/http/HttpTypes.h"

namespace platform {

// Keeps the unreserved characters A–Z a–z 0–9 - . _ ~ and writes every other byte (UTF-8
// included) as %XX. A space becomes %20, which every form decoder reads back as a space.
std::string UrlEncode(std::string_view text);

// "name=value&name=value" with both sides encoded, in the fields' order.
std::string EncodeForm(const std::vector<HttpFormField>& fields);

}  // namespace platform
