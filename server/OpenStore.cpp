/*
 * Picks the database backend from the configuration, either to open it for serving or to bring its
 * schema up to date and report the result as text. Any kind other than "postgres" takes the SQLite
 * path.
 */
#include "server/OpenStore.h"

#include "server/PgSchema.h"
#include "server/PgStore.h"
#include "server/SqliteSchema.h"
#include "server/SqliteStore.h"

namespace server {

// The readers count reaches SQLite only; PostgreSQL takes its pool size from the configuration.
OpenedStore OpenStore(const Config& config, int readers) {
  const Config::Database& database = config.database;
  OpenedStore opened;
  if (database.kind == "postgres") {
    auto store = std::make_unique<PgStore>(database.connection, database.poolSize);
    // Description and version are read before the move below, which leaves the local pointer null.
    opened.description = store->Description();
    opened.schemaVersion = store->SchemaVersion();
    opened.store = std::move(store);
  } else {
    auto store = std::make_unique<SqliteStore>(
        database.path, readers,
        SqliteTuning{.cacheMb = config.databaseCacheMb, .mmapMb = config.databaseMmapMb});
    opened.description = "sqlite " + database.path;
    opened.schemaVersion = store->SchemaVersion();
    opened.store = std::move(store);
  }
  return opened;
}

std::string MigrateStore(const Config& config) {
  const Config::Database& database = config.database;
  int newest = 0;
  int was = 0;
  std::string where;
  if (database.kind == "postgres") {
    // The newest version is the length of the migration list: with 5 migrations, a database that
    // was at 3 is reported as migrated from 3 to 5.
    newest = static_cast<int>(PgMigrations().size());
    was = PgStore::Migrate(database.connection);
    where = PgStore(database.connection, 1).Description();
  } else {
    newest = static_cast<int>(SqliteMigrations().size());
    SqliteStore store(database.path, 1);  // SQLite migrates when opened
    was = newest;
    where = "sqlite " + database.path;
  }
  if (was == newest) return "database " + where + " is at schema version " + std::to_string(newest);
  return "database " + where + " migrated from schema version " + std::to_string(was) + " to " +
         std::to_string(newest);
}

}  // namespace server
