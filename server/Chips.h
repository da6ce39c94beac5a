// The treasure bowl: four prizes ("3day", "7day", "15day", "30day"), each collected piece by
// piece within its time limit. When a category's time is up it is renewed: a new period
// starts and the pieces collected are exchanged for the category's fixed number of starting
// pieces; the next bowl answer marks the category as renewed, once. Collecting every piece
// wins the prize, which is paid out as a withdrawal (held for review above the review amount)
// and the category starts again. TJHC money grows towards its goal but never reaches it.
#pragma once

#include "data/records/ChipReplies.h"
#include "server/Endpoint.h"

namespace server {

// What a reward added to the bowl: the pieces (one record per category that got pieces, its
// "pieces" the number earned) and the TJHC money in fen.
struct ChipGrant {
  game::PieceList pieces;
  int32_t tjhcFen = 0;
};

// A rewarded video's chance of a piece and of TJHC money (none for players without the bowl).
ChipGrant GrantVideoChips(StoreTx& tx, Player& player, const Config& config, int64_t now);

// The guide's first chip video: pieces in every category and a TJHC amount.
ChipGrant GrantGuideChips(StoreTx& tx, Player& player, const Config& config, int64_t now);

void AddChipRoutes(Routes& routes, Pages& pages, Context& context);

}  // namespace server
