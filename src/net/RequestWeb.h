// The small wrappers of single server endpoints that several features share: the save, the
// share address, the guide's red envelopes, the online refresh, event recording and the
// announcement of a rewarded video.
#pragma once

#include <string>
#include <string_view>

#include "net/EventTypes.h"
#include "net/HttpCallBackArgs.h"

namespace game {

class RequestWeb {
 public:
  // The one-time key of the last "Game/RewardVideoFirst" reply.
  static inline std::string skey;

  // "Data/Save" with the identity and the time, and the encoded player record.
  static void RequsetSave(const std::string& data, HttpSendDataCallBack callBack);
  // "Game/Share": stores the reply's share address.
  static void RequestInvite();
  // "Game/GameGuide": the guide's red envelopes, signed with the request signature setting
  // "videoSign" and the fixed video id setting "guideVideoId".
  static void RequestGameGuide2000(HttpSendDataCallBack callBack);
  // "Data/RefreshOnlineTime": the account, log-out and notice checks of the reply.
  static void RequestRefreshTime();
  // "Event/Record". A rewarded-video click also sends `videoID` (the network placement id of
  // the playing video) and checks the account status of the reply; banner and interstitial
  // events take the reply's permissions into the player record; others ignore the reply.
  static void Record(sEventType type, std::string_view videoID = {});
  // "Game/RewardVideoFirst" with the ad key of the video about to play; the reply's key
  // becomes `skey`. With callbacks, the reply goes to `onReply` instead and a refused or lost
  // request to `onFailed`.
  static void RewardVideoFirst(std::string_view adId);
  static void RewardVideoFirst(std::string_view adId, HttpSendDataCallBack onReply,
                               HttpSendDataCallBack onFailed);
  // Bound to a HUD button; does nothing.
  static void GetMoney() {}
};

}  // namespace game
