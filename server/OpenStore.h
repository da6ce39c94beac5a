// The store the settings name: SQLite (one process, migrated when opened) or PostgreSQL
// (any number of processes; migrated by `idlefarm-server migrate`).
#pragma once

#include <memory>
#include <string>

#include "server/Config.h"
#include "server/Store.h"

namespace server {

struct OpenedStore {
  std::unique_ptr<Store> store;
  std::string description;  // "sqlite var/server.db", "postgres 127.0.0.1:5432/idlefarm"; no secret
  int schemaVersion = 0;
};

// Opens the store of the settings; `readers` is SQLite's count of read-only connections.
// Throws std::runtime_error when the database cannot be reached or has another schema
// version.
OpenedStore OpenStore(const Config& config, int readers);

// Brings the database's schema to the newest version; returns a line saying what was done.
std::string MigrateStore(const Config& config);

}  // namespace server
