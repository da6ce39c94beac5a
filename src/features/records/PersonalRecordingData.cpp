/*
 * Converts the player's withdrawal reply into rows of amount and readable time, keeping one row
 * per entry.
 */
#include "features/records/PersonalRecordingData.h"

#include "features/records/RecordTime.h"

namespace game {

PersonalRecordingDataMgr::PersonalRecordingDataMgr(const GetSelfTXData& reply)
    : getSelfTXData(reply) {
  for (const auto& entry : getSelfTXData.data) {
    const std::string* amount = entry.Find("amount");
    const std::string* time = entry.Find("optime");
    // A missing field becomes empty text instead of dropping the entry, so positions match the
    // reply.
    personalRecordingDatas.push_back(
        {amount ? *amount : std::string(), RecordTimeText(time ? *time : std::string_view())});
  }
  totalCount = static_cast<int>(personalRecordingDatas.size());
}

// The pointer is valid only as long as this manager exists.
const PersonalRecordingData* PersonalRecordingDataMgr::GetData(int index) const {
  if (index < 0 || index >= totalCount) return nullptr;
  return &personalRecordingDatas[static_cast<size_t>(index)];
}

}  // namespace game
