// Replies of the reward requests: the one-time key before a rewarded video, the confirmed
// video reward, the plain red-envelope and resource rewards, and the guide's red envelopes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "data/records/ChipReplies.h"
#include "data/records/PopupTexts.h"
#include "data/records/S2CData.h"
#include "data/records/TextMap.h"

namespace game {

// "Game/RewardVideoFirst", read from "data".
struct RewardVideoFirst : S2CData {
  std::string skey;  // one-time key for the next video check

  bool operator==(const RewardVideoFirst&) const = default;
};
IDLEFARM_JSON_RECORD(RewardVideoFirst);

// "Game/RewardVideoCheck", read from "data": the reward the server confirmed for a video.
struct RewardVideoCheckBack : S2CData {
  int32_t Red = 0;
  int32_t Exp = 0;
  int32_t Diamond = 0;
  float TJHC = 0;  // treasure-bowl money earned, fen
  // Daily-reward amounts, taken in the reply's order; none when the reply has none (the
  // daily reward then changes nothing).
  std::optional<TextMap<int32_t>> QueryData;
  PieceList PieceData;  // treasure-bowl pieces earned
  UpdatePieceList UpdatePiece;
  int32_t RewardRedCount = 0;  // rewarded videos still allowed today
  PopupTexts popUpContent;     // opens the ad-tips popup when present

  bool operator==(const RewardVideoCheckBack&) const = default;
};
IDLEFARM_JSON_RECORD(RewardVideoCheckBack);

// "Game/NormalGetRed", read whole: `data` holds "RedMoney" and "Exp".
struct NormalGetRed : S2CData {
  TextMap<int32_t> data;

  bool operator==(const NormalGetRed&) const = default;
};
IDLEFARM_JSON_RECORD(NormalGetRed);

// "Game/NormalGetRes", read from "data".
struct NormalGetDiamond : S2CData {
  int32_t Success = 0;  // 1: granted

  bool operator==(const NormalGetDiamond&) const = default;
};
IDLEFARM_JSON_RECORD(NormalGetDiamond);

// "Game/GameGuide", read from "data".
struct RequestGameGuide2000Back : S2CData {
  int32_t Red = 0;  // red envelopes granted by the guide

  bool operator==(const RequestGameGuide2000Back&) const = default;
};
IDLEFARM_JSON_RECORD(RequestGameGuide2000Back);

}  // namespace game
