// The PostgreSQL store on its own: migrations, the database's own guards, serializable writes
// under contention (run again, never lost), and connections that come back after the server
// went away.
#include <gtest/gtest.h>

#include <future>

#include "StoreChecks.h"
#include "TestPostgres.h"
#include "server/PgConnection.h"
#include "server/PgSchema.h"
#include "server/PgStore.h"

namespace server::testing {
namespace {

using store_checks::AddPlayer;

class PgStoreTest : public ::testing::Test {
 public:
  void SetUp() override { connection_ = TestPostgres::Shared().NewDatabase(); }
  void TearDown() override { TestPostgres::Shared().DropDatabase(connection_); }
  std::string connection_;
};

TEST_F(PgStoreTest, MigratesOnceAndRefusesAnotherSchema) {
  int newest = static_cast<int>(PgMigrations().size());
  EXPECT_EQ(PgStore::Migrate(connection_), newest);  // already there: nothing to do
  PgStore store(connection_, 2);
  EXPECT_EQ(store.SchemaVersion(), newest);
  EXPECT_EQ(AddPlayer(store, "o1"), 100001);
  EXPECT_EQ(AddPlayer(store, "o2"), 100002);

  PgConnection(connection_).Exec("UPDATE schema_version SET version = 999");
  EXPECT_THROW(PgStore(connection_, 1), std::runtime_error);
  EXPECT_THROW(PgStore::Migrate(connection_), std::runtime_error);

  std::string fresh = connection_ + "x";  // a database never migrated
  PgConnection(connection_).Exec(("CREATE DATABASE " + fresh.substr(fresh.rfind('=') + 1)).c_str());
  EXPECT_THROW(PgStore(fresh, 1), std::runtime_error);
  EXPECT_EQ(PgStore::Migrate(fresh), 0);
  EXPECT_EQ(PgStore(fresh, 1).SchemaVersion(), newest);
  TestPostgres::Shared().DropDatabase(fresh);
}

TEST_F(PgStoreTest, AThrowingTransactionLeavesNothingAndTheDatabaseGuardsTiers) {
  PgStore store(connection_, 2);
  int64_t id = AddPlayer(store, "o1");
  store_checks::ExpectAThrowingTransactionLeavesNothing(store, id);
  store_checks::ExpectTheDatabaseGuardsTiersAndBalances(store, id);
  // A read-only snapshot refuses to write.
  EXPECT_THROW(store.Read([&](StoreTx& tx) { tx.AddGrant(id, 1, "x"); }), std::runtime_error);
}

TEST_F(PgStoreTest, ConcurrentReadModifyWritesAreRunAgainNotLost) {
  // Two stores stand for two processes; every write reads the balance and writes it back
  // plus one, the pattern of every grant.
  PgStore first(connection_, 8);
  PgStore second(connection_, 8);
  int64_t id = AddPlayer(first, "o1", 0);
  std::vector<std::future<void>> writers;
  for (int t = 0; t < 16; ++t)
    writers.push_back(std::async(std::launch::async, [&, t] {
      Store& store = t % 2 ? first : second;
      for (int i = 0; i < 10; ++i)
        store.Write([&](StoreTx& tx) {
          Player p = *tx.FindPlayer(id);
          ++p.red;
          tx.UpdatePlayer(p);
          tx.AddGrant(id, 1, "counted");
        });
    }));
  for (auto& writer : writers) writer.get();
  first.Read([&](StoreTx& tx) {
    EXPECT_EQ(tx.FindPlayer(id)->red, 160);
    EXPECT_EQ(tx.GrantCount(id, 1, "counted"), 160);
  });
  EXPECT_GT(first.Retries() + second.Retries(), 0);  // they did meet
}

TEST_F(PgStoreTest, ConnectionsEndedByTheServerAreReplaced) {
  PgStore store(connection_, 4);
  int64_t id = AddPlayer(store, "o1");
  // Every session of this database ends, as in a restart of the server.
  PgConnection admin(connection_);
  admin.Run(
      "SELECT pg_terminate_backend(pid) FROM pg_stat_activity "
      "WHERE datname = current_database() AND pid <> pg_backend_pid()",
      {});
  store.Write([&](StoreTx& tx) {
    Player p = *tx.FindPlayer(id);
    p.red = 700;
    tx.UpdatePlayer(p);
  });
  store.Read([&](StoreTx& tx) { EXPECT_EQ(tx.FindPlayer(id)->red, 700); });
  EXPECT_GE(store.Retries(), 1);
}

TEST(PgStoreRestartTest, AnswersAgainOnceTheServerIsBack) {
  TestPostgres postgres;  // a server of this test's own, to stop
  std::string connection = postgres.NewDatabase();
  PgStore store(connection, 4);
  int64_t id = AddPlayer(store, "o1");
  postgres.Stop();
  EXPECT_THROW(store.Read([&](StoreTx& tx) { tx.FindPlayer(id); }), std::runtime_error);
  postgres.Start();
  std::optional<Player> player;
  store.Read([&](StoreTx& tx) { player = tx.FindPlayer(id); });
  ASSERT_TRUE(player);
  EXPECT_EQ(player->red, 500);
}

}  // namespace
}  // namespace server::testing
