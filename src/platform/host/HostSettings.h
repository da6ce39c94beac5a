// What the host stand-in answers: the values a phone and its host application would give.
// The game fills it from the "host" object of its client settings (`ReadHostSettings`).
#pragma once

#include <array>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace platform {

struct HostSettings {
  std::string channel = "1001";                  // "GetC"
  std::string parentChannel = "1";               // "GetFather"
  std::string advertisingId;                     // "GetOaid", "GetDeviceID"
  std::string macAddress = "02:00:00:00:00:00";  // "getMacAddress" (what current phones give)
  // "SDK_INT". From 29 on a phone gives apps no IMEI, so the game asks for none.
  int sdkLevel = 30;
  std::array<std::string, 2> imei;  // "getDeviceId" / "getImei", by slot
  std::array<std::string, 2> meid;  // "getMeid", by slot
  std::string sessionToken;         // "GetSessionR"
  // The player's answer when asked for "android.permission.READ_PHONE_STATE".
  bool phoneStatePermission = true;
  // The WeChat account "AuthronizeWX" signs in with, at the game server's WeChat stand-in.
  std::string wechatIdentity = "player";
  // Key of the risk-control token ("vmpSign"); shared with the game server. Never logged.
  std::string deviceSecret;
  // The game server's address ("http://127.0.0.1:9666/", ending in "/"); the WeChat stand-in
  // answers under "dev/wx/authorize" there.
  std::string serverBaseUrl;
  // The scene object of the launch, which hears "GetUMOaid".
  std::string launchObject = "LaunchGame";
  // How many frames after a call its answer arrives (at least 1: never in the same frame).
  int answerDelayFrames = 1;
};

// Reads the keys of a "host" settings object over `defaults`: "channel", "parentChannel",
// "advertisingId", "macAddress", "sdkLevel", "imei" and "meid" (two texts each),
// "sessionToken", "phoneStatePermission", "wechatIdentity", "deviceSecret", "launchObject",
// "answerDelayFrames". Missing keys keep their defaults; a key of the wrong type throws
// std::invalid_argument naming it.
HostSettings ReadHostSettings(const nlohmann::json& host, HostSettings defaults = {});

}  // namespace platform
