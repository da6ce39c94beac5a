// The interstitial shown shortly after a reward popup opens, and the full-screen ad shown
// after some plain rewards. Both use the SDK's interstitial operations; only the
// interstitial's events count (shown, clicked, closed).
#pragma once

#include <cstdint>
#include <string>

#include "core/Singleton.h"

namespace game {

class InterstitialAd final : public NormalSingleton<InterstitialAd> {
 public:
  static inline bool isInterstitialAdShow = false;
  std::string mPlacementId_interstitial_all;
  bool thisADisClick = false;

  void loadInterstitialAd();
  // Shows a ready interstitial; otherwise loads one when interstitials are allowed.
  void ShowIntersitial();

  // The interstitial events, on the main thread.
  void OnShown();
  void OnClicked();
  void OnClosed();
  // Sets the game's interstitial listener (once).
  void SetListener();

 private:
  friend class NormalSingleton<InterstitialAd>;
  InterstitialAd();
  bool listenerSet_ = false;
};

class QuanpinAD final : public NormalSingleton<QuanpinAD> {
 public:
  int32_t count = 0;
  std::string mPlacementId_quanpin_all;

  void loadQuanpinAd();
  void ShowQuanpin();
  // Every second call shows.
  void RefreshQuanpinAD();

 private:
  friend class NormalSingleton<QuanpinAD>;
  QuanpinAD();
};

}  // namespace game
