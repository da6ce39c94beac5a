#include "app/AdsCommands.h"

#include <nlohmann/json.hpp>
#include <string>

#include "app/Driver.h"
#include "platform/ads/AdSdk.h"

namespace app {

namespace {

// The label `what` goes into the error text, and the length is checked before the element is read.
int Number(const Driver::Args& a, size_t at, const char* what) {
  if (a.size() <= at) throw DriverError(std::string(what) + " is missing");
  return WholeArg(a[at], what);
}

bool OnOff(const Driver::Args& a, size_t at) {
  if (a.size() > at && (a[at] == "on" || a[at] == "off")) return a[at] == "on";
  throw DriverError("on or off is missing");
}

}  // namespace

void AddAdsCommands(Driver& driver, platform::AdSdk& ads) {
  const char* usage =
      "ad click|close|state|fill on|off|showfail on|off|clicks N|network ID [PLACEMENT]|"
      "millis N|autoclose on|off";
  // The SDK is captured by reference, so it must outlive the registered command.
  driver.Add("ad", usage, [&ads, usage](const Driver::Args& a, nlohmann::ordered_json& out) {
    if (a.empty()) throw DriverError(std::string("usage: ") + usage);
    platform::AdSdkScript& script = ads.Script();
    const std::string& what = a[0];
    if (what == "click") {
      ads.ClickVideo();
      ads.ClickInterstitial();
    } else if (what == "close") {
      ads.CloseVideo();
      ads.CloseInterstitial();
    } else if (what == "fill") {
      // Inverted, because the script stores failures: "fill on" sets failLoads to false.
      script.failLoads = !OnOff(a, 1);
    } else if (what == "showfail") {
      script.failShows = OnOff(a, 1);
    } else if (what == "clicks") {
      script.clicksPerVideo = Number(a, 1, "the number of clicks");
    } else if (what == "network") {
      script.networkFirmId = Number(a, 1, "the network id");
      // Without a third argument the earlier placement id stays in force.
      if (a.size() > 2) script.networkPlacementId = a[2];
    } else if (what == "millis") {
      // Given in milliseconds, stored in seconds: 1500 becomes 1.5.
      script.videoSeconds = static_cast<float>(Number(a, 1, "the video length")) / 1000.0f;
    } else if (what == "autoclose") {
      script.autoClose = OnOff(a, 1);
    } else if (what != "state") {
      // "state" changes nothing and goes straight to the report; other unknown words stop here.
      throw DriverError("ad: unknown behaviour \"" + what + "\"");
    }
    out["videoPlaying"] = ads.videoPlaying();
    out["interstitialShowing"] = ads.interstitialShowing();
    out["shows"] = ads.CountOf("ShowRewardedVideo");
    out["loads"] = ads.CountOf("LoadRewardedVideo");
  });
}

}  // namespace app
