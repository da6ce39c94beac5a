// The SQLite store on its own: migrations, transactions, and the database's own guard
// against paying a tier twice.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>

#include "StoreChecks.h"
#include "platform/crypto/Random.h"
#include "server/SqliteSchema.h"
#include "server/SqliteStore.h"

namespace server {
namespace {

using store_checks::AddPlayer;

// Each test gets a folder of its own under a random name, so tests running side by side do not
// share a database. SetUp only makes up the path: neither the folder nor "nested" exists until a
// store opens there.
class StoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("idlefarm-store-test-" + platform::crypto::RandomString(12, "abcdefghijklmnop"));
    path_ = (dir_ / "nested" / "store.sqlite").string();
  }
  void TearDown() override {
    // The error_code overload reports a failed removal instead of throwing out of TearDown. The
    // stores are locals of the test bodies, so they are closed by now.
    std::error_code error;
    std::filesystem::remove_all(dir_, error);
  }
  std::filesystem::path dir_;
  std::string path_;
};

TEST_F(StoreTest, MigratesOnceAndKeepsDataAcrossReopening) {
  int64_t id = 0;
  {
    // The inner block closes this store before the same path is opened again.
    SqliteStore store(path_, 1);
    EXPECT_EQ(store.SchemaVersion(), static_cast<int>(SqliteMigrations().size()));
    id = AddPlayer(store, "o1");
    EXPECT_EQ(id, 100001);
  }
  SqliteStore again(path_, 1);
  std::optional<Player> player;
  again.Read([&](StoreTx& tx) { player = tx.FindPlayerByOpenId("o1"); });
  ASSERT_TRUE(player);
  EXPECT_EQ(player->id, id);
  EXPECT_EQ(player->red, 500);
  // 100002 follows the 100001 given before the reopening, so the numbering goes on from the stored
  // data and does not restart.
  EXPECT_EQ(AddPlayer(again, "o2"), 100002);
}

// Writes nobody waits for run in order with the others, are written by the next write or at
// the latest when the store closes, and one that fails, even after writing, takes nothing
// else with it.
TEST_F(StoreTest, WritesNobodyWaitsForAreKeptInOrder) {
  int64_t id = 0, other = 0;
  {
    SqliteStore store(path_, 1);
    id = AddPlayer(store, "o1");
    other = AddPlayer(store, "o2");
    auto setRed = [&](int64_t player, int64_t red) {
      // player and red are captured by value because the write may run after setRed has returned.
      store.WriteSoon([player, red](StoreTx& tx) {
        Player p = *tx.FindPlayer(player);
        p.red = red;
        tx.UpdatePlayer(p);
      });
    };
    setRed(id, 1);
    setRed(other, 7);
    // The update to 99 happens before the throw, so the 7 checked below shows it rolled back,
    // while the writes queued around it stand.
    store.WriteSoon([other](StoreTx& tx) {
      Player p = *tx.FindPlayer(other);
      p.red = 99;
      tx.UpdatePlayer(p);
      throw std::runtime_error("refused");
    });
    setRed(id, 2);
    // An empty write that is waited for: the queued ones run ahead of it, so the reads below see
    // their results.
    store.Write([](StoreTx&) {});
    store.Read([&](StoreTx& tx) {
      EXPECT_EQ(tx.FindPlayer(id)->red, 2);
      EXPECT_EQ(tx.FindPlayer(other)->red, 7);
    });
    // No write follows this one, so only closing the store can bring it to disk.
    setRed(id, 3);
  }
  SqliteStore again(path_, 1);
  again.Read([&](StoreTx& tx) { EXPECT_EQ(tx.FindPlayer(id)->red, 3); });
}

TEST_F(StoreTest, RefusesADatabaseNewerThanTheProgram) {
  { SqliteStore store(path_, 1); }
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path_.c_str(), &db), SQLITE_OK);
  // 999 lies above the number of migrations, which is the version a fully migrated file carries.
  sqlite3_exec(db, "PRAGMA user_version = 999", nullptr, nullptr, nullptr);
  sqlite3_close(db);
  EXPECT_THROW(SqliteStore(path_, 1), std::runtime_error);
}

TEST_F(StoreTest, AThrowingTransactionLeavesNothing) {
  SqliteStore store(path_, 1);
  // AddPlayer's default of 500 fen is the balance the shared check expects to find again.
  store_checks::ExpectAThrowingTransactionLeavesNothing(store, AddPlayer(store, "o1"));
}

TEST_F(StoreTest, DatabaseRefusesASecondPaymentOfATierAndANegativeBalance) {
  SqliteStore store(path_, 1);
  store_checks::ExpectTheDatabaseGuardsTiersAndBalances(store, AddPlayer(store, "o1"));
}

}  // namespace
}  // namespace server
