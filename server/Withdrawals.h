// Cash-out. Withdrawal tiers are paid one after the other in their "sort" order: only the next
// unpaid tier can be withdrawn, with enough coupons (100 to the fen), which are taken in the
// same transaction that records the withdrawal. Tiers above the review amount are held until
// an operator approves them (paid) or rejects them (coupons given back). Daily-reward tiers
// are cashed when their collected amount reaches the target. The records list what was paid.
#pragma once

#include <optional>

#include "server/Endpoint.h"

namespace server {

void AddWithdrawalRoutes(Routes& routes, Context& context);

// Records a won treasure-bowl prize as a withdrawal, held for review above the review amount.
void PayPrize(StoreTx& tx, const Player& player, const Config& config, int32_t prizeId,
              int32_t amountFen, int64_t now);

// The operator's decision on a held withdrawal. Returns the decided withdrawal, or none when
// there is no held withdrawal with that id.
std::optional<Withdrawal> ApproveWithdrawal(Store& store, int64_t id, int64_t now);
std::optional<Withdrawal> RejectWithdrawal(Store& store, int64_t id, int64_t now,
                                           const std::string& note);

}  // namespace server
