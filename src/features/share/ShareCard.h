// Opening the share card. `Open` fills it with the stored head image, the QR code picture and
// the WeChat nickname; `AskToShare` (the invite buttons) opens it only once the QR code picture
// has been made, and otherwise tells the player to wait and makes the picture again.
#pragma once

namespace game {

class ShareCard {
 public:
  static void Open();
  static void AskToShare();
};

}  // namespace game
