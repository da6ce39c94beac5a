/*
 * Turns the server's withdrawal configuration into rows of text for the list, and keeps the
 * withdrawn ids and the id of the next open tier beside them. The constructor fixes the list's
 * size from the first sheet; each later DoRefresh rebuilds the rows, the withdrawn ids and the
 * next tier from a newer one. Between refreshes, the setters let a successful withdrawal be shown
 * without waiting for the server.
 */
#include "features/CollectMoneyDataMgr.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/text/Decimal.h"

namespace game {

std::string TierNumberText(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.15g", static_cast<double>(value));
  return text;
}

namespace {
// A key the tier lacks reads as 0, so a tier without an amount shows "0".
float ValueOf(const TierRecord& tier, const char* key) {
  const float* value = tier.Find(key);
  return value ? *value : 0.0f;
}
}  // namespace

// The order matters: DoRefreshData sets totalCount, which DoRefresh uses as its upper limit. The
// other way round the limit would still be 0 and no rows would be made.
CollectMoneyDataMgr::CollectMoneyDataMgr(const TXConfigSheet& sheet) {
  DoRefreshData(sheet);
  DoRefresh(sheet);
}

void CollectMoneyDataMgr::DoRefreshData(const TXConfigSheet& sheet) {
  _tXConfigSheet = sheet;
  totalCount = static_cast<int>(sheet.commonconfig.size());
  AddOreadyTX();
}

void CollectMoneyDataMgr::AddOreadyTX() {
  // The list is rebuilt from the sheet, so an id added by AddOlreadyTX since then stays only if
  // the server names it too. An id the server repeats is kept once.
  olreadyTX.clear();
  for (int32_t id : _tXConfigSheet.olreadytx)
    if (std::find(olreadyTX.begin(), olreadyTX.end(), id) == olreadyTX.end())
      olreadyTX.push_back(id);
}

bool CollectMoneyDataMgr::IsWithdrawn(int32_t id) const {
  return std::find(olreadyTX.begin(), olreadyTX.end(), id) != olreadyTX.end();
}

void CollectMoneyDataMgr::DoRefresh(const TXConfigSheet& sheet) {
  _tXConfigSheet = sheet;
  collectMoneyDatas.clear();
  AddOreadyTX();
  // A later configuration never has more tiers than the list was set up with; one with fewer
  // gives fewer.
  const int count = std::min(totalCount, static_cast<int>(sheet.commonconfig.size()));
  for (int i = 0; i < count; ++i) {
    const TierRecord& tier = sheet.commonconfig[static_cast<size_t>(i)];
    CollectMoneyData data;
    data.id = TierNumberText(ValueOf(tier, "id"));
    data.amount = TierNumberText(ValueOf(tier, "amount"));
    // Withdrawn are the tiers the server names, wherever they stand in the list.
    const auto id = static_cast<int32_t>(ValueOf(tier, "id"));
    data.olreadyTX = IsWithdrawn(id) ? id : 0;
    collectMoneyDatas.push_back(data);
  }
  // Must follow the loop, since FirstOpenTier reads the finished rows.
  olreadyTXIndex = FirstOpenTier();
}

int32_t CollectMoneyDataMgr::FirstOpenTier() const {
  // A tier whose id is not a whole number cannot be asked for, so it is passed over.
  for (const auto& data : collectMoneyDatas)
    if (data.olreadyTX == 0)
      if (std::optional<int32_t> id = platform::ParseDecimal<int32_t>(data.id)) return *id;
  return kNoNextTier;
}

const CollectMoneyData* CollectMoneyDataMgr::GetItemData(int index) const {
  if (index < 0 || index >= totalCount || index >= static_cast<int>(collectMoneyDatas.size()))
    return nullptr;
  // The pointer is good only until the next DoRefresh, which clears the rows.
  return &collectMoneyDatas[static_cast<size_t>(index)];
}

void CollectMoneyDataMgr::AddOlreadyTX(int32_t id) {
  olreadyTX.push_back(id);
}

void CollectMoneyDataMgr::SetOlreadyTXIndex(int32_t id) {
  if (id == kNoNextTier) {
    olreadyTXIndex = kNoNextTier;
    return;
  }
  if (collectMoneyDatas.empty()) return;
  const std::optional<int32_t> last = platform::ParseDecimal<int32_t>(collectMoneyDatas.back().id);
  // An id above the last row's is ignored and the old next tier stays: with a last id of 5, 6
  // changes nothing.
  if (last && id <= *last) olreadyTXIndex = id;
}

void CollectMoneyDataMgr::RefreshOlreadyTXInItemData(int index, int32_t id) {
  if (index < 0 || index >= static_cast<int>(collectMoneyDatas.size())) return;
  collectMoneyDatas[static_cast<size_t>(index)].olreadyTX = id;
}

}  // namespace game
