// The rows of the all-players withdrawal record: the server's entries, newest first, with
// their times written as local dates.
#pragma once

#include <string>
#include <vector>

#include "data/records/CashReplies.h"
#include "platform/engine/GameObject.h"

namespace game {

struct FullServiceRecordData {
  std::string nickName;
  std::string url;     // head image address
  std::string amount;  // hundredths of a yuan, as text
  std::string time_;   // the stamp's text until sorted, then the local date and time
  platform::Ref<platform::GameObject> itemData;  // the row slot showing it
};

class FullServiceRecordDataMgr {
 public:
  // The rows of one reply, newest first.
  explicit FullServiceRecordDataMgr(const GetTXData& reply);

  // The row at a position; none outside 0 .. totalCount - 1.
  FullServiceRecordData* GetItemData(int index);

  GetTXData getTXData;
  int totalCount = 0;
  int mPageCount = 5;
  std::vector<FullServiceRecordData> fullServiceRecordDatas;
};

}  // namespace game
