// Small replies about the account: the saved game data, the online and click refreshes with
// their status popups, and the share address.
#pragma once

#include <cstdint>
#include <string>

#include "data/records/PopupTexts.h"
#include "data/records/S2CData.h"

namespace game {

// "data/GetGameData", read whole: `data` is the reply's "data" member, the encoded client
// player record.
struct GUserData : S2CData, CData {
  std::string data;

  bool operator==(const GUserData&) const = default;
};
IDLEFARM_JSON_RECORD(GUserData);

// "Event/Record" for ad clicks and shows, read from "data".
struct RefreshClickEvent : S2CData {
  int32_t InterStatus = 0;
  int32_t BannerStatus = 0;
  int32_t status = 0;
  PopupTexts popUpContent;

  bool operator==(const RefreshClickEvent&) const = default;
};
IDLEFARM_JSON_RECORD(RefreshClickEvent);

// "Data/RefreshOnlineTime", read from "data".
struct RefreshOnLine : S2CData {
  int32_t status = 0;
  PopupTexts popUpContent;
  int32_t allowLoginStatus = 0;
  PopupTexts allowLoginContent;
  int32_t popCommonStatus = 0;
  PopupTexts popCommonContent;

  bool operator==(const RefreshOnLine&) const = default;
};
IDLEFARM_JSON_RECORD(RefreshOnLine);

// "Game/Share", read from "data".
struct InviteUrl : S2CData {
  std::string Url;  // the player's share address

  bool operator==(const InviteUrl&) const = default;
};
IDLEFARM_JSON_RECORD(InviteUrl);

}  // namespace game
