// The SQLite store on its own: migrations, transactions, and the database's own guard
// against paying a tier twice.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>

#include "platform/crypto/Random.h"
#include "server/SqliteSchema.h"
#include "server/SqliteStore.h"

namespace server {
namespace {

class StoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("idlefarm-store-test-" + platform::crypto::RandomString(12, "abcdefghijklmnop"));
    path_ = (dir_ / "nested" / "store.sqlite").string();
  }
  void TearDown() override {
    std::error_code error;
    std::filesystem::remove_all(dir_, error);
  }
  int64_t AddPlayer(SqliteStore& store, const std::string& openid) {
    int64_t id = 0;
    store.Write([&](StoreTx& tx) {
      Player p;
      p.openid = openid;
      p.red = 500;
      id = tx.InsertPlayer(p);
    });
    return id;
  }
  std::filesystem::path dir_;
  std::string path_;
};

TEST_F(StoreTest, MigratesOnceAndKeepsDataAcrossReopening) {
  int64_t id = 0;
  {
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
  EXPECT_EQ(AddPlayer(again, "o2"), 100002);
}

// Writes nobody waits for run in order with the others, are written by the next write or at
// the latest when the store closes, and one that fails takes nothing else with it.
TEST_F(StoreTest, WritesNobodyWaitsForAreKeptInOrder) {
  int64_t id = 0;
  {
    SqliteStore store(path_, 1);
    id = AddPlayer(store, "o1");
    auto setRed = [&](int64_t red) {
      store.WriteSoon([id, red](StoreTx& tx) {
        Player p = *tx.FindPlayer(id);
        p.red = red;
        tx.UpdatePlayer(p);
      });
    };
    setRed(1);
    store.WriteSoon([](StoreTx&) { throw std::runtime_error("refused"); });
    setRed(2);
    store.Write([](StoreTx&) {});
    store.Read([&](StoreTx& tx) { EXPECT_EQ(tx.FindPlayer(id)->red, 2); });
    setRed(3);
  }
  SqliteStore again(path_, 1);
  again.Read([&](StoreTx& tx) { EXPECT_EQ(tx.FindPlayer(id)->red, 3); });
}

TEST_F(StoreTest, RefusesADatabaseNewerThanTheProgram) {
  { SqliteStore store(path_, 1); }
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path_.c_str(), &db), SQLITE_OK);
  sqlite3_exec(db, "PRAGMA user_version = 999", nullptr, nullptr, nullptr);
  sqlite3_close(db);
  EXPECT_THROW(SqliteStore(path_, 1), std::runtime_error);
}

TEST_F(StoreTest, AThrowingTransactionLeavesNothing) {
  SqliteStore store(path_, 1);
  int64_t id = AddPlayer(store, "o1");
  EXPECT_THROW(store.Write([&](StoreTx& tx) {
    Player p = *tx.FindPlayer(id);
    p.red = 0;
    tx.UpdatePlayer(p);
    tx.AddGrant(id, 1, "x");
    throw std::runtime_error("refused halfway");
  }),
               std::runtime_error);
  store.Read([&](StoreTx& tx) {
    EXPECT_EQ(tx.FindPlayer(id)->red, 500);
    EXPECT_EQ(tx.GrantCount(id, 1, "x"), 0);
  });
}

TEST_F(StoreTest, DatabaseRefusesASecondPaymentOfATierAndANegativeBalance) {
  SqliteStore store(path_, 1);
  int64_t id = AddPlayer(store, "o1");
  Withdrawal w;
  w.playerId = id;
  w.kind = WithdrawalKind::kTier;
  w.tierId = 1;
  w.amountFen = 30;
  store.Write([&](StoreTx& tx) { tx.InsertWithdrawal(w); });
  EXPECT_THROW(store.Write([&](StoreTx& tx) { tx.InsertWithdrawal(w); }), std::runtime_error);
  w.state = WithdrawalState::kRejected;  // a rejected one may sit beside it
  store.Write([&](StoreTx& tx) { tx.InsertWithdrawal(w); });
  EXPECT_THROW(store.Write([&](StoreTx& tx) {
    Player p = *tx.FindPlayer(id);
    p.red = -1;
    tx.UpdatePlayer(p);
  }),
               std::runtime_error);
}

}  // namespace
}  // namespace server
