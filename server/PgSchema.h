// The PostgreSQL schema as a list of migrations: migration i (from 1) takes a database at
// version i - 1 to version i. The version lives in the table schema_version; migrations run
// in one transaction under an advisory lock, so processes that start together migrate once.
#pragma once

#include <string_view>
#include <vector>

namespace server {

const std::vector<std::string_view>& PgMigrations();

}  // namespace server
