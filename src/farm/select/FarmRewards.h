// How the farm's taps and popups reach the reward and ad flows: the server's reward requests,
// rewarded videos, event records, banners and full-screen ads, and the daily-task report.
// The launch sets every member to the game's own flow; until then each does nothing (a video
// is never shown). Tests put recorders in their place.
//
//   FarmRewards::Get().CommonGetRes(sEventType::SkipGrowth, kDiamond, -20, onPaid, true);
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "net/EventTypes.h"

namespace game {

struct FarmRewards {
  // The resource kinds of a resource request.
  static constexpr int32_t kExp = 0;
  static constexpr int32_t kDiamond = 1;

  using Done = std::function<void()>;

  // Asks the server for a red envelope; `done` runs only once it is granted; `isSend` also
  // records the event.
  std::function<void(sEventType type, Done done, bool isSend)> CommonGetRed = [](auto...) {};
  // Asks the server to add (or, negative, take) `num` of resource `resType`.
  std::function<void(sEventType type, int32_t resType, int32_t num, Done done, bool isSend)>
      CommonGetRes = [](auto...) {};
  // A rewarded video whose confirmed reward the reward popup shows; `done` runs once the
  // server has confirmed it. False when no video is about to be shown.
  std::function<bool(sEventType type, Done done)> PlayAD = [](auto...) { return false; };
  // Records an event at the server.
  std::function<void(sEventType type)> SendType = [](auto...) {};
  // Shows a banner and an interstitial when allowed; the banner's height offset.
  std::function<int32_t()> PlayBannerAndInt = [] { return 0; };
  std::function<void()> HideBanner = [] {};
  // A full-screen ad.
  std::function<void()> PlayADQuanpin = [] {};
  // Reports progress to the daily tasks (task key, count).
  std::function<void(const std::string& key, int32_t count)> TaskCheck = [](auto...) {};

  static FarmRewards& Get();
  // Puts the inert members back (the launch gives the game's own flows).
  static void Reset();
};

}  // namespace game
