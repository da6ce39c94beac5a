/*
 * Turns one server reply into display rows, sorted by time stamp and then given readable times.
 * The manager keeps its own copy of the reply and hands out rows by position.
 */
#include "features/records/FullServiceRecordData.h"

#include <algorithm>

#include "features/records/RecordTime.h"

namespace game {

namespace {

// A missing key gives an empty string, so an incomplete entry still becomes a row.
std::string Field(const TextMap<std::string>& entry, std::string_view key) {
  const std::string* value = entry.Find(key);
  return value ? *value : std::string();
}

}  // namespace

FullServiceRecordDataMgr::FullServiceRecordDataMgr(const GetTXData& reply) : getTXData(reply) {
  // The values follow the member order of FullServiceRecordData. The first four are all strings,
  // so reordering the struct would mix them up without a compile error.
  for (const auto& entry : getTXData.data)
    fullServiceRecordDatas.push_back({Field(entry, "nickname"),
                                      Field(entry, "headurl"),
                                      Field(entry, "amount"),
                                      Field(entry, "optime"),
                                      {}});
  // A time that is no number sorts as 0 (oldest) rather than stopping the list.
  std::stable_sort(fullServiceRecordDatas.begin(), fullServiceRecordDatas.end(),
                   [](const FullServiceRecordData& a, const FullServiceRecordData& b) {
                     return RecordStamp(a.time_).value_or(0) > RecordStamp(b.time_).value_or(0);
                   });
  // Must come after the sort, which reads the raw stamps that this loop overwrites.
  for (auto& row : fullServiceRecordDatas) row.time_ = RecordTimeText(std::string_view(row.time_));
  totalCount = static_cast<int>(fullServiceRecordDatas.size());
}

// The pointer leads into the vector, so it is valid only while this manager and its rows stay
// unchanged.
FullServiceRecordData* FullServiceRecordDataMgr::GetItemData(int index) {
  if (index < 0 || index >= totalCount) return nullptr;
  return &fullServiceRecordDatas[static_cast<size_t>(index)];
}

}  // namespace game
