// The picture of a playing video or a shown interstitial: a full-screen overlay canvas above
// everything with the ad area (a tap is a click), a countdown and a close button. Main thread
// only; the SDK stand-in makes it when the ad starts and drops it when the ad closes.
#pragma once

#include <functional>
#include <string>

#include "platform/engine/Object.h"

namespace platform {

class GameObject;
class Text;

class VideoOverlay {
 public:
  VideoOverlay(std::function<void()> onClick, std::function<void()> onClose,
               const char* name = kName);
  ~VideoOverlay();
  VideoOverlay(const VideoOverlay&) = delete;
  VideoOverlay& operator=(const VideoOverlay&) = delete;

  // "广告 N 秒" while it plays, "奖励已获得" once the reward is earned.
  void SetSecondsLeft(float seconds, bool rewarded);
  // Any other label (an interstitial that waits for its close button: "广告").
  void SetLabel(const std::string& text);
  GameObject* root() const { return root_.get(); }

  static constexpr const char* kName = "AdSdkVideoOverlay";
  static constexpr const char* kInterstitialName = "AdSdkInterstitialOverlay";

 private:
  Ref<GameObject> root_;
  Ref<Text> countdown_;
};

}  // namespace platform
