/*
 * Maps a request method to its HTTP verb; anything but Post gives "GET".
 */
#include "platform/http/HttpTypes.h"

namespace platform {

std::string_view MethodName(HttpMethod method) {
  return method == HttpMethod::Post ? "POST" : "GET";
}

}  // namespace platform
