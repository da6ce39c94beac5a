// The steps of the login completion and of the online refresh that belong to later layers
// (the rewarded-video ad, the ad SDK, the loading flow, the guide). The launch sets them
// (launch/LayerHooks); a hook left empty is skipped, so the network layer runs on its own in
// tests and before the rest of the game exists.
#pragma once

#include <functional>
#include <string>

#include "data/records/UserInfoSheet.h"

namespace game {

struct NetHooks {
  // Begin loading a rewarded video (the ad layer's `RewardAd::loadVideo`).
  std::function<void()> preloadRewardVideo;
  // Hand the player record's channel to the ad SDK (`Global::SetAdSdkChannel`).
  std::function<void()> setAdSdkChannel;
  // Pass quality, risk level and the custom fields to the ad SDK (`AdSdkInit::SetCustomData`).
  std::function<void(const UserInfoSheet&)> setAdCustomData;
  // Start the loading flow towards a scene (`LoadingManager::LoadScene`).
  std::function<void(const std::string& sceneName)> loadScene;
  // A login attempt ended without a player record (refused, lost, or the WeChat step failed):
  // the login view lets the player press its button again.
  std::function<void()> loginFailed;
  // Whether the new-player guide is over (the online refresh checks notices only then).
  std::function<bool()> isGuideOver;

  static NetHooks& Get();
  // Clears every hook (tests).
  static void Reset() { Get() = {}; }
};

}  // namespace game
