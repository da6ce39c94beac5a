// The ad-mediation SDK as the desktop stands in for it: initialisation with the app id and app
// key, the channel, custom data per placement and rewarded videos (load, ready test, show and
// the listener's events). Events are queued and delivered at the start of a later frame on the
// main thread, as the SDK's callbacks are brought to the main thread on a phone.
//
// Tests and the driver decide how the next loads and shows go with `Script()`:
//   .loadDelayFrames    frames until a load answers (at least 1)
//   .failLoads          loads answer "load failed" and nothing becomes ready
//   .noAnswer           loads never answer
//   .skipVideo          a shown video closes without its reward
//
// One stand-in at a time, reachable as `AdSdk::Current()`; create it after the engine and
// destroy it before.
#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Delegate.h"

namespace platform {

class Engine;

using AdCustomData = std::map<std::string, std::string>;

// The rewarded-video listener: each callback may be left empty.
struct RewardedVideoListener {
  std::function<void(const std::string& placementId)> onLoaded;
  std::function<void(const std::string& placementId, const std::string& error)> onLoadFailed;
  std::function<void(const std::string& placementId)> onShown;
  std::function<void(const std::string& placementId)> onClicked;
  std::function<void(const std::string& placementId)> onReward;
  std::function<void(const std::string& placementId)> onClosed;
};

struct AdSdkScript {
  int loadDelayFrames = 1;
  bool failLoads = false;
  bool noAnswer = false;
  bool skipVideo = false;
};

class AdSdk {
 public:
  AdSdk();
  ~AdSdk();
  AdSdk(const AdSdk&) = delete;
  AdSdk& operator=(const AdSdk&) = delete;

  static AdSdk* Current() { return current_; }

  // ---- the SDK's operations ----
  void SetLogDebug(bool on);
  void SetChannel(const std::string& channel);
  void Init(const std::string& appId, const std::string& appKey);
  // Replaces the custom data of a placement.
  void SetCustomData(const std::string& placementId, const AdCustomData& data);
  void SetRewardedVideoListener(RewardedVideoListener listener);
  void LoadRewardedVideo(const std::string& placementId);
  bool IsRewardedVideoReady(const std::string& placementId) const;
  // Shows a ready video: shown, then (unless skipped) the reward, then closed, on later frames.
  // A video that is not ready is not shown (the load-failed event says so).
  void ShowRewardedVideo(const std::string& placementId);

  // ---- scripting and what happened ----
  AdSdkScript& Script() { return script_; }
  bool initialized() const { return initialized_; }
  const std::string& appId() const { return appId_; }
  const std::string& appKey() const { return appKey_; }
  const std::string& channel() const { return channel_; }
  bool logDebug() const { return logDebug_; }
  // The custom data of a placement; empty when none was set.
  AdCustomData customData(const std::string& placementId) const;
  // Every operation by name ("Init", "SetChannel", "LoadRewardedVideo", …), in order.
  const std::vector<std::string>& calls() const { return calls_; }
  size_t CountOf(std::string_view call) const;

  // Delivers the events that are due. Called by the frame hook.
  void Poll();

 private:
  struct Pending {
    int queuedAt = 0;
    int delay = 1;
    std::function<void()> run;
  };
  void Later(int delay, std::function<void()> run);

  static inline AdSdk* current_ = nullptr;
  Engine* engine_ = nullptr;
  Delegate<void()> hook_;
  AdSdkScript script_;
  bool initialized_ = false;
  bool logDebug_ = true;
  std::string appId_, appKey_, channel_;
  std::map<std::string, AdCustomData> customData_;
  RewardedVideoListener listener_;
  std::set<std::string> ready_;
  std::vector<std::string> calls_;
  std::vector<Pending> pending_;
};

}  // namespace platform
