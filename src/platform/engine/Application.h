// The application as game code sees it: data folders, version, build kind, quit.
#pragma once

#include <string>

namespace platform {

class Application {
 public:
  // assets/ (holding Resources/ and StreamingAssets/).
  static std::string dataPath();
  // assets/ made by the build (may not exist); searched before dataPath() for resources.
  static std::string generatedDataPath();
  static std::string streamingAssetsPath() { return dataPath() + "/StreamingAssets"; }
  // The per-user folder for saves; created on first use.
  static std::string persistentDataPath();
  static std::string version();
  static bool isPlaying();
  static bool isDebugBuild();
  // "Android" on a phone; here the desktop stand-in.
  static const char* platform() { return "Desktop"; }
  static void Quit();
};

}  // namespace platform
