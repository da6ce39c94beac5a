// The rows of the player's own withdrawal record, in the order the server sends them.
#pragma once

#include <string>
#include <vector>

#include "data/records/CashReplies.h"

namespace game {

struct PersonalRecordingData {
  std::string amount;  // as received (hundredths of a yuan)
  std::string time_;   // the local date and time
};

class PersonalRecordingDataMgr {
 public:
  explicit PersonalRecordingDataMgr(const GetSelfTXData& reply);

  // The row at a position; none outside 0 .. totalCount - 1.
  const PersonalRecordingData* GetData(int index) const;

  GetSelfTXData getSelfTXData;
  int totalCount = 0;
  std::vector<PersonalRecordingData> personalRecordingDatas;
};

}  // namespace game
