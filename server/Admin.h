// The operator's commands (`idlefarm-server admin …`), run against the same database as a
// running server:
//   withdrawals                         list withdrawals held for review
//   approve ID / reject ID [--note T]   decide one (a rejected tier gives the coupons back)
//   players [--limit N]                 the newest players
//   show PLAYER                         one player's balances, counters and statuses
//   set-status PLAYER STATUS [...]      account status 0, 6 (warned), 7 (frozen), 8, 9 (barred)
//   logout PLAYER [...] | --clear       the forced log-out notice at the next start
//   notice PLAYER|all --title … [...]   a common notice, shown once per player
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "server/Clock.h"
#include "server/Store.h"

namespace server {

// Runs one admin command given as its words; returns the process exit code. Output and
// errors go to `out`.
int RunAdminCommand(const std::vector<std::string>& args, Store& store, const Clock& clock,
                    std::ostream& out);

}  // namespace server
