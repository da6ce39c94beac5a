// The picture of a banner on screen: a strip across the top or the bottom of the screen, on an
// overlay canvas above the game's views and below a playing video; a tap on it is a click.
// Main thread only; the SDK stand-in makes one while a banner is shown and drops it when the
// banner is hidden or removed.
#pragma once

#include <functional>
#include <string>

#include "platform/engine/Object.h"

namespace platform {

class GameObject;

class BannerStrip {
 public:
  // `heightPx` in screen pixels.
  BannerStrip(const std::string& placementId, bool top, int heightPx,
              std::function<void()> onClick);
  ~BannerStrip();
  BannerStrip(const BannerStrip&) = delete;
  BannerStrip& operator=(const BannerStrip&) = delete;

  GameObject* root() const { return root_.get(); }
  bool top() const { return top_; }

  // The root's name: "AdSdkBanner:" and the placement id.
  static std::string NameFor(const std::string& placementId);
  // The strip's height, as a phone banner is sized: the size a banner was loaded with
  // ("banner_ad_size", "W×H" or "WxH" in pixels) in proportion to the screen's width, but
  // never taller than 60 dp (a phone's screen is about 360 dp wide), so the strip never covers
  // the game's counters; 56 dp when no size was given or it cannot be read.
  static int HeightFor(const std::string& loadedSize, int screenWidth);

 private:
  Ref<GameObject> root_;
  bool top_ = false;
};

}  // namespace platform
