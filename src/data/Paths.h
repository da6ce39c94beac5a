// Where the game keeps its files, and the key texts of the local key-value store.
#pragma once

#include <string>

namespace game {

struct Paths {
  // Files in the private data folder.
  static std::string DataPath();      // the client player record
  static std::string taskDataPath();  // the daily task list
  static std::string gameDataPath();  // not written or read by the game
  // Resource paths of the encrypted tables.
  static constexpr const char* CONFIG_LEVEL = "Data/Level";
  static constexpr const char* CONFIG_TASK = "Data/task";
  static constexpr const char* CONFIG_LAND = "Data/Land";
  static constexpr const char* CONFIG_GUIDE = "Data/GuideMsg";
  // The plain configuration folder and the sound volume file.
  static std::string CONFIG_FOLDER();
  static std::string CONFIG_AUDIO_VOLUME_CONFIG();
};

struct KEYS {
  static constexpr const char* DATA_KEY = "DATA_KEY";
  static constexpr const char* Volume_KEY = "Volume_KEY";
};

struct DataKeys {
  static constexpr const char* TASK_PROGRESS = "TASKPROGRESS";
  static constexpr const char* PERMISSION = "ANDROIDPERMISSION";
  static constexpr const char* GETAP = "ANDROIDPERMISSIONGETTIME";
  static constexpr const char* GETPriv = "GETPriv";
};

}  // namespace game
