// What every store must guarantee, checked the same way on SQLite and on PostgreSQL: a
// transaction that throws leaves nothing behind, and the database itself refuses a second
// payment of a tier and a negative balance.
#pragma once

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "server/Store.h"

namespace server::store_checks {

// A new player with `red` fen; answers its id.
inline int64_t AddPlayer(Store& store, const std::string& openid, int64_t red = 500) {
  int64_t id = 0;
  store.Write([&](StoreTx& tx) {
    Player p;
    p.openid = openid;
    p.red = red;
    id = tx.InsertPlayer(p);
  });
  return id;
}

// `id` is a player with 500 fen and no grants.
inline void ExpectAThrowingTransactionLeavesNothing(Store& store, int64_t id) {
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

// `id` is a player with no withdrawals.
inline void ExpectTheDatabaseGuardsTiersAndBalances(Store& store, int64_t id) {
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

}  // namespace server::store_checks
