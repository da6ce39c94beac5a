// The ad-mediation SDK as the desktop stands in for it: initialisation with the app id and app
// key, the channel, custom data per placement; rewarded videos (load, ready test, status,
// show), banners (load with a size, status, show at the top or bottom, show again, hide,
// remove), interstitials and full-screen ads (load, ready test, show), with their listeners.
//
// A shown video is a full-screen overlay with a countdown and a close button; it plays for
// `videoSeconds` of unscaled frame time, then pays its reward and (with `autoClose`) closes.
// Tapping the overlay is a click; its close button closes the video, before the reward too.
//
// Listener callbacks arrive on a thread of the SDK's own (CallbackThread.h), never on the main
// thread: the game must bring them to its main thread itself. Events are due on later frames;
// the frame hook hands them to that thread and waits for them, so runs repeat exactly.
//
// Tests and the driver decide how the next loads and shows go with `Script()`:
//   .loadDelayFrames     frames until a load answers (at least 1)
//   .failLoads           loads answer "load failed" (no fill) and nothing becomes ready
//   .noAnswer            loads never answer
//   .skipVideo           the player closes a shown video before its reward
//   .failShows           a shown video fails to play
//   .videoSeconds        how long a video plays
//   .autoClose           a finished video closes by itself (else the close button closes it)
//   .clicksPerVideo      clicks the player makes on each video while it plays
//   .networkFirmId, .networkPlacementId   the ad network that plays, in the callback information
//
// One stand-in at a time, reachable as `AdSdk::Current()`; create it after the engine and
// destroy it before. Every operation may be called from any thread.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Delegate.h"

namespace platform {

class Engine;
class CallbackThread;
class VideoOverlay;
class BannerStrip;

using AdCustomData = std::map<std::string, std::string>;
// Extra settings of a load (e.g. the banner size).
using AdExtra = std::map<std::string, std::string>;

// What the SDK tells about the ad that plays.
struct AdCallbackInfo {
  int networkFirmId = 0;           // the ad network's number
  std::string networkPlacementId;  // the ad network's own placement id
  std::string placementId;         // the game's placement id
};

// A load's answers: the placement is ready, or it failed with the network's code and message.
using AdLoadedCallback = std::function<void(const std::string& placementId)>;
using AdLoadFailedCallback = std::function<void(
    const std::string& placementId, const std::string& code, const std::string& message)>;

// The rewarded-video listener: each callback may be left empty.
struct RewardedVideoListener {
  AdLoadedCallback onLoaded;
  AdLoadFailedCallback onLoadFailed;
  std::function<void(const AdCallbackInfo&)> onPlayStart;
  std::function<void(const AdCallbackInfo&)> onPlayEnd;
  std::function<void(const std::string& code, const std::string& message, const AdCallbackInfo&)>
      onPlayFailed;
  std::function<void(bool rewarded, const AdCallbackInfo&)> onClosed;
  std::function<void(const AdCallbackInfo&)> onClicked;
  std::function<void(const AdCallbackInfo&)> onReward;
};

// The listener of a banner or an interstitial placement: each callback may be left empty.
struct AdListener {
  AdLoadedCallback onLoaded;
  AdLoadFailedCallback onLoadFailed;
  std::function<void(const AdCallbackInfo&)> onShown;
  std::function<void(const AdCallbackInfo&)> onClicked;
  std::function<void(const AdCallbackInfo&)> onClosed;
};

enum class BannerPosition { Top, Bottom };

// Where a banner placement is.
enum class BannerState { None, Loading, Ready, Shown, Hidden };

struct AdSdkScript {
  int loadDelayFrames = 1;
  bool failLoads = false;
  bool noAnswer = false;
  bool skipVideo = false;
  bool failShows = false;
  float videoSeconds = 0.5f;
  bool autoClose = true;
  int clicksPerVideo = 0;
  int networkFirmId = 8;
  std::string networkPlacementId = "945700001";
};

class AdSdk {
 public:
  AdSdk();
  ~AdSdk();
  AdSdk(const AdSdk&) = delete;
  AdSdk& operator=(const AdSdk&) = delete;

  static AdSdk* Current() { return current_; }

  // ---- set-up ----
  void SetLogDebug(bool on);
  void SetChannel(const std::string& channel);
  void Init(const std::string& appId, const std::string& appKey);
  // Replaces the custom data of a placement.
  void SetCustomData(const std::string& placementId, const AdCustomData& data);

  // ---- rewarded videos ----
  void SetRewardedVideoListener(RewardedVideoListener listener);
  void LoadRewardedVideo(const std::string& placementId, const AdExtra& extra = {});
  bool IsRewardedVideoReady(const std::string& placementId) const;
  // {"isLoading":…,"isReady":…} as JSON text.
  std::string RewardedVideoStatus(const std::string& placementId) const;
  // Shows a ready video: play start on the next frame, then (unless the player closes it
  // first) play end and the reward after `videoSeconds`, then closed. A video that is not
  // ready is not shown (play failed says so). One video at a time.
  void ShowRewardedVideo(const std::string& placementId);

  // ---- banners ----
  void SetBannerListener(AdListener listener);
  // `extra` carries the size as "banner_ad_size" = "WIDTHxHEIGHT".
  void LoadBanner(const std::string& placementId, const AdExtra& extra = {});
  // {"isLoading":…,"isReady":…} as JSON text; ready while loaded and not removed.
  std::string BannerStatus(const std::string& placementId) const;
  // A ready banner is shown at once (shown event on the next frame); otherwise nothing.
  void ShowBanner(const std::string& placementId, BannerPosition position);
  void ReShowBanner(const std::string& placementId);
  void HideBanner(const std::string& placementId);
  // Takes the banner away; it must be loaded again.
  void RemoveBanner(const std::string& placementId);

  // ---- interstitials and full-screen ads ----
  void SetInterstitialListener(AdListener listener);
  void LoadInterstitial(const std::string& placementId, const AdExtra& extra = {});
  bool IsInterstitialReady(const std::string& placementId) const;
  // A ready ad is shown (shown next frame) and closes after `videoSeconds` with `autoClose`.
  void ShowInterstitial(const std::string& placementId);

  // ---- what the player does (the window, the driver, tests) ----
  // A tap on the playing video / the banner on screen / the interstitial on screen.
  void ClickVideo();
  void ClickBanner(const std::string& placementId);
  void ClickInterstitial();
  // The close button of the playing video (before its reward: no reward) or interstitial.
  void CloseVideo();
  void CloseInterstitial();

  // ---- scripting and what happened ----
  AdSdkScript& Script() { return script_; }
  bool initialized() const;
  std::string appId() const;
  std::string appKey() const;
  std::string channel() const;
  bool logDebug() const;
  // The custom data of a placement; empty when none was set.
  AdCustomData customData(const std::string& placementId) const;
  // The extra settings of the last load of a placement.
  AdExtra lastLoadExtra(const std::string& placementId) const;
  // Every operation by name ("Init", "SetChannel", "LoadRewardedVideo", …), in order.
  std::vector<std::string> calls() const;
  size_t CountOf(std::string_view call) const;
  bool videoPlaying() const;
  // Seconds left of the playing video (0 when none plays).
  float videoSecondsLeft() const;
  bool interstitialShowing() const;
  BannerState bannerState(const std::string& placementId) const;
  BannerPosition bannerPosition(const std::string& placementId) const;
  AdExtra bannerLoadExtra(const std::string& placementId) const {
    return lastLoadExtra(placementId);
  }

  // Delivers the events that are due, on the callback thread. Called by the frame hook.
  void Poll();

 private:
  struct Pending {
    int queuedAt = 0;
    int delay = 1;
    std::function<void()> run;  // builds the callbacks to deliver; called under the lock
  };
  enum class Phase { None, Starting, Playing, Rewarded, Closing };
  struct Video {
    Phase phase = Phase::None;
    AdCallbackInfo info;
    double startedAt = 0;
    bool rewarded = false;
    bool closeAsked = false;
    int clicks = 0;          // clicks waiting to be delivered
    int scriptedClicks = 0;  // scripted clicks not yet made
  };
  struct Banner {
    BannerState state = BannerState::None;
    BannerPosition position = BannerPosition::Bottom;
  };
  struct Interstitial {
    bool showing = false;
    bool starting = false;
    AdCallbackInfo info;
    double startedAt = 0;
  };

  void Note(const char* call);
  void Later(int delay, std::function<void()> run);
  void Deliver(std::function<void()> callback);
  // Delivers a load's answer: "no fill" (code "4001") when it failed, else loaded.
  void DeliverLoadAnswer(const std::string& placementId, bool failed,
                         const AdLoadedCallback& onLoaded,
                         const AdLoadFailedCallback& onLoadFailed);
  AdCallbackInfo InfoFor(const std::string& placementId) const;
  void StepVideo(double now);
  void StepInterstitial(double now);
  void SyncOverlay();

  static inline AdSdk* current_ = nullptr;
  Engine* engine_ = nullptr;
  Delegate<void()> hook_;
  mutable std::recursive_mutex mutex_;
  AdSdkScript script_;
  bool initialized_ = false;
  bool logDebug_ = true;
  std::string appId_, appKey_, channel_;
  std::map<std::string, AdCustomData> customData_;
  std::map<std::string, AdExtra> loadExtra_;
  RewardedVideoListener listener_;
  AdListener bannerListener_;
  AdListener interListener_;
  std::set<std::string> ready_, loading_;
  std::set<std::string> interReady_;
  std::map<std::string, Banner> banners_;
  Video video_;
  Interstitial inter_;
  std::vector<std::string> calls_;
  std::vector<Pending> pending_;
  std::vector<std::function<void()>> outbox_;  // callbacks built, waiting for the thread
  std::unique_ptr<CallbackThread> thread_;
  std::unique_ptr<VideoOverlay> overlay_;                             // the playing video
  std::unique_ptr<VideoOverlay> interOverlay_;                        // the interstitial on screen
  std::map<std::string, std::unique_ptr<BannerStrip>> bannerStrips_;  // shown banners
};

}  // namespace platform
