// The SQLite schema as a list of migrations: migration i (from 1) takes a database at version
// i - 1 to version i. The version lives in the database's user_version.
#pragma once

#include <string_view>
#include <vector>

namespace server {

const std::vector<std::string_view>& SqliteMigrations();

}  // namespace server
