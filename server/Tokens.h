// Random tokens (player tokens, video keys, WeChat codes): letters and digits drawn from one
// read of OpenSSL's generator per token, so issuing one costs a single call to it.
#pragma once

#include <cstddef>
#include <string>

namespace server {

// `length` characters, each uniform over [0-9A-Za-z].
std::string RandomToken(size_t length);

}  // namespace server
