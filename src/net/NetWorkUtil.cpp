/*
 * Reads the engine's reachability number afresh on each call and turns it into a capped value, a
 * yes or no, or a tip.
 */
#include "net/NetWorkUtil.h"

#include <algorithm>

#include "net/DeviceInfo.h"
#include "net/NetFeedback.h"

namespace game {

int NetWorkUtil::GetNetType() {
  // Caps the upper end only: 5 becomes 3, while 2 stays 2.
  return std::min(DeviceInfo::internetReachability(), 3);
}

void NetWorkUtil::CheckNet() {
  if (IsNotNetwork()) NetFeedback::Current().ShowTip("请检查您的设备是否链接网络");
}

bool NetWorkUtil::IsNotNetwork() {
  return DeviceInfo::internetReachability() == static_cast<int>(NetworkReachability::NotReachable);
}

}  // namespace game
