// The driver's "ad" command: what the player does to a playing ad (click, close) and how the
// ad networks answer (fill, clicks per video, the network that plays, video length).
#pragma once

namespace platform {
class AdSdk;
}  // namespace platform

namespace app {

class Driver;

void AddAdsCommands(Driver& driver, platform::AdSdk& ads);

}  // namespace app
