// The front of local storage: the key-value store (switches, cached ids, one-time flags) and
// the two save files (the client player record and the daily task list). It listens on the
// event bus for the three events that ask for a save.
#pragma once

#include <memory>
#include <string>

#include "core/MessageSystem.h"
#include "core/Singleton.h"
#include "data/SaveData.h"

namespace game {

class DataManager : public NormalSingleton<DataManager> {
 public:
  int GetIntValue(const std::string& key, int def = 0) const;
  float GetFloatValue(const std::string& key, float def = 0) const;
  std::string GetStringValue(const std::string& key, const std::string& def = {}) const;
  void SaveIntValue(const std::string& key, int value);
  void SaveFloatValue(const std::string& key, float value);
  void SaveStringValue(const std::string& key, const std::string& value);

  // Writes the key-value store to its file now, for answers that must outlive a crash (the
  // agreement, the permission notice, the login); the store is otherwise written at quit.
  void Commit();

  JsonSaveData& Data() { return *data; }

  // The task list always; the player record only once the new-player guide is over.
  void SaveAllData();
  // Deletes both files and every key of the key-value store.
  void DelData(const MsgArgs& args = {});

  // The save events.
  void SaveTaskData(const MsgArgs& args);      // today's task progress, two decimals
  void SaveUserData(const MsgArgs& args);      // the player record, at once
  void SaveTaskProgress(const MsgArgs& args);  // one task's count

  std::unique_ptr<JsonSaveData> data = std::make_unique<JsonSaveData>();

 private:
  friend class NormalSingleton<DataManager>;
  DataManager();
};

}  // namespace game
