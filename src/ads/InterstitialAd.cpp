/*
 * Runs two ad placements over the SDK's interstitial operations. InterstitialAd owns the single
 * listener, and QuanpinAD has it set before its own loads; the placement id in each event decides
 * whether the game reacts or only logs. Showing works on demand: a ready ad is shown, otherwise a
 * load is started for a later request. isInterstitialAdShow is raised by the shown event and
 * lowered by the closed event, and the reward popup reads it to time its close button.
 */
#include "ads/InterstitialAd.h"

#include "ads/AdMgr.h"
#include "ads/AdSdkInit.h"
#include "ads/AdUnitIds.h"
#include "core/Loom.h"
#include "core/ProcessState.h"
#include "platform/engine/Log.h"

namespace game {

namespace {
// Put back by the process reset (tests).
const ProcessStateEntry kProcessReset([] { InterstitialAd::isInterstitialAdShow = false; });
}  // namespace

namespace {

const platform::AdExtra kInterstitialExtra{{"UseRewardedVideoAsInterstitial", "0"}};

// The SDK calls from its own thread: the events of the interstitial placement run on the main
// thread; those of the full-screen placement, which shares the listener, are only logged.
void OnMain(const platform::AdCallbackInfo& info, const char* what, void (InterstitialAd::*on)()) {
  // Without this test a full-screen ad would send the interstitial's events and change
  // isInterstitialAdShow.
  if (info.placementId != InterstitialAd::Inst()->mPlacementId_interstitial_all) {
    platform::Debug::Log(std::string("full-screen ad ") + what);
    return;
  }
  Loom::QueueOnMainThread([on](const std::any&) { (InterstitialAd::Inst()->*on)(); }, {});
}

}  // namespace

// The id is read once, when the singleton is created. Loads, shows and the event filter all
// compare or use this copy, so they agree even if the setting changes later.
InterstitialAd::InterstitialAd()
    : mPlacementId_interstitial_all(AdUnitIds::InterstitialPlacementId()) {}

void InterstitialAd::SetListener() {
  platform::AdSdk* sdk = AdSdkInit::Sdk();
  // With no SDK the flag stays false, so a later call can still set the listener.
  if (!sdk || listenerSet_) return;
  platform::AdListener l;
  l.onShown = [](const platform::AdCallbackInfo& i) {
    OnMain(i, "shown", &InterstitialAd::OnShown);
  };
  l.onClicked = [](const platform::AdCallbackInfo& i) {
    OnMain(i, "clicked", &InterstitialAd::OnClicked);
  };
  l.onClosed = [](const platform::AdCallbackInfo& i) {
    OnMain(i, "closed", &InterstitialAd::OnClosed);
  };
  l.onLoadFailed = [](const std::string& p, const std::string& code, const std::string& msg) {
    platform::Debug::Log("interstitial load failed " + p + " " + code + " " + msg);
  };
  sdk->SetInterstitialListener(std::move(l));
  listenerSet_ = true;
}

void InterstitialAd::loadInterstitialAd() {
  platform::AdSdk* sdk = AdSdkInit::Sdk();
  if (!sdk) return;
  // Set before the load is started, so that a failure of this very load is logged.
  SetListener();
  sdk->LoadInterstitial(mPlacementId_interstitial_all, kInterstitialExtra);
}

void InterstitialAd::ShowIntersitial() {
  platform::AdSdk* sdk = AdSdkInit::Sdk();
  if (!sdk) return;
  // An ad loaded here is not shown when it arrives; it waits for the next call. The permission is
  // asked only for loading, not for showing an ad that is ready.
  if (sdk->IsInterstitialReady(mPlacementId_interstitial_all))
    sdk->ShowInterstitial(mPlacementId_interstitial_all);
  else if (AdSdkInit::InterstitialsAllowed())
    loadInterstitialAd();
}

void InterstitialAd::OnShown() {
  // Each showing starts with its click uncounted, so OnClicked sends one event per showing however
  // often the player taps.
  thisADisClick = false;
  AdMgr::SendType(sEventType::OnInterAdShow);
  isInterstitialAdShow = true;
}

void InterstitialAd::OnClicked() {
  if (thisADisClick) return;
  thisADisClick = true;
  AdMgr::SendType(sEventType::OnInterAdClick);
}

void InterstitialAd::OnClosed() {
  isInterstitialAdShow = false;
}

QuanpinAD::QuanpinAD() : mPlacementId_quanpin_all(AdUnitIds::FullScreenPlacementId()) {}

void QuanpinAD::loadQuanpinAd() {
  platform::AdSdk* sdk = AdSdkInit::Sdk();
  if (!sdk) return;
  // One interstitial listener serves both placements.
  InterstitialAd::Inst()->SetListener();
  sdk->LoadInterstitial(mPlacementId_quanpin_all, kInterstitialExtra);
}

void QuanpinAD::ShowQuanpin() {
  platform::AdSdk* sdk = AdSdkInit::Sdk();
  if (!sdk) return;
  if (sdk->IsInterstitialReady(mPlacementId_quanpin_all))
    sdk->ShowInterstitial(mPlacementId_quanpin_all);
  else
    loadQuanpinAd();
}

void QuanpinAD::RefreshQuanpinAD() {
  // From 0, the first call makes count 1 and shows nothing; the second makes it 2, resets it to 0
  // and asks for the ad. That turn is used up even when no ad is ready and ShowQuanpin only loads
  // one.
  if (++count > 1) {
    count = 0;
    ShowQuanpin();
  }
}

}  // namespace game
