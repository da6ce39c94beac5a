// The network state as the game reads it before a request or a video.
#pragma once

namespace game {

class NetWorkUtil {
 public:
  // 0 not reachable, 1 through the carrier's data network, 2 through a local network; any
  // value of 3 or more the engine might report is given as 3.
  static int GetNetType();
  // Shows the tip "请检查您的设备是否链接网络" when the network is not reachable. Only warns:
  // it stops nothing.
  static void CheckNet();
  static bool IsNotNetwork();
};

}  // namespace game
