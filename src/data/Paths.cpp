/*
 * Builds full paths by joining fixed names to the platform's persistent data and streaming assets
 * folders. The folder is asked for on each call, and each name brings its own leading slash as
 * separator.
 */
#include "data/Paths.h"

#include "platform/engine/Application.h"

namespace game {

std::string Paths::DataPath() {
  return platform::Application::persistentDataPath() + "/Data.json";
}
std::string Paths::taskDataPath() {
  return platform::Application::persistentDataPath() + "/taskData.json";
}
std::string Paths::gameDataPath() {
  return platform::Application::persistentDataPath() + "/gameData.json";
}
std::string Paths::CONFIG_FOLDER() {
  return platform::Application::streamingAssetsPath() + "/Config";
}
std::string Paths::CONFIG_AUDIO_VOLUME_CONFIG() {
  return CONFIG_FOLDER() + "/AudioVolume.json";
}

}  // namespace game
