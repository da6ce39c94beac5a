// `idlefarm-server sample-request`: a valid encrypted request of a test player, made the way
// the game makes it, for load tests that replay one body many times. The player is the
// stand-in identity's (registered directly in the database when new, its token kept).
// Printed as four lines: "path=…", "key=…", "authorization=…", "body=…".
#pragma once

#include <ostream>
#include <string>

#include "server/Config.h"
#include "server/Store.h"

namespace server {

// `path` is an endpoint path ("data/GetUserData"); `query` what follows the identity
// ("Type=SignIn&…"), may be empty.
void WriteSampleRequest(const Config& config, Store& store, int64_t now,
                        const std::string& identity, const std::string& path,
                        const std::string& query, const std::string& gameVer, std::ostream& out);

}  // namespace server
