/*
 * Passes key-value calls straight to PlayerPrefs and writes the two save files from the state held
 * in Global. The constructor subscribes the three save handlers, so save events have an effect
 * only once this singleton exists. The two task handlers first put the event's value into the
 * player record and then call SaveAllData, while SaveUserData writes the record without the guide
 * condition.
 */
#include "data/DataManager.h"

#include <cstdio>
#include <cstdlib>

#include "core/MessageManager.h"
#include "data/Paths.h"
#include "platform/engine/Prefs.h"
#include "platform/text/Decimal.h"
#include "state/Global.h"

namespace game {

using platform::PlayerPrefs;

DataManager::DataManager() {
  auto* bus = MessageManager::Inst();
  // The handlers are bound to this object and not removed here, so it must live as long as the bus
  // can send these events.
  bus->AddListener(EventMsgID::EVENT_GAME_REFRETASK,
                   MsgCallback::Bind<&DataManager::SaveTaskData>(this));
  bus->AddListener(EventMsgID::EVENT_GAME_REFREUSER,
                   MsgCallback::Bind<&DataManager::SaveUserData>(this));
  bus->AddListener(EventMsgID::EVENT_GAME_REFRETASKDATA,
                   MsgCallback::Bind<&DataManager::SaveTaskProgress>(this));
}

int DataManager::GetIntValue(const std::string& k, int d) const {
  return PlayerPrefs::GetInt(k, d);
}
float DataManager::GetFloatValue(const std::string& k, float d) const {
  return PlayerPrefs::GetFloat(k, d);
}
std::string DataManager::GetStringValue(const std::string& k, const std::string& d) const {
  return PlayerPrefs::GetString(k, d);
}
void DataManager::SaveIntValue(const std::string& k, int v) {
  PlayerPrefs::SetInt(k, v);
}
void DataManager::SaveFloatValue(const std::string& k, float v) {
  PlayerPrefs::SetFloat(k, v);
}
void DataManager::SaveStringValue(const std::string& k, const std::string& v) {
  PlayerPrefs::SetString(k, v);
}

void DataManager::Commit() {
  PlayerPrefs::Save();
}

void DataManager::SaveAllData() {
  auto* g = Global::Inst();
  // Without a task list its file is left as it is.
  if (g->taskList) data->SaveData(Paths::taskDataPath(), *g->taskList);
  if (g->userData.cUserData.gMainTaskProgress == 1)
    data->SaveData(Paths::DataPath(), g->userData.cUserData);
}

// The records in Global are not touched, so a later save writes them out again.
void DataManager::DelData(const MsgArgs&) {
  data->DeleteData(Paths::DataPath());
  data->DeleteData(Paths::taskDataPath());
  PlayerPrefs::DeleteAll();
  PlayerPrefs::Save();
}

void DataManager::SaveTaskData(const MsgArgs& args) {
  // Formatted with two decimals and read back, so 0.456 is stored as 0.46.
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", static_cast<double>(ArgAs<float>(args, 0)));
  Global::Inst()->userData.cUserData.TaskProgress = platform::ParseDecimal<float>(text).value_or(0);
  SaveAllData();
}

void DataManager::SaveUserData(const MsgArgs&) {
  data->SaveData(Paths::DataPath(), Global::Inst()->userData.cUserData);
}

void DataManager::SaveTaskProgress(const MsgArgs& args) {
  // The id comes as a number (an animal kind) or as the text "20000".
  std::string text;
  if (auto n = TryArgAs<int32_t>(args, 0))
    text = std::to_string(*n);
  else
    text = ArgAs<std::string>(args, 0);
  // Both forms go through the same parse. Text that is no 32-bit integer leaves the id empty;
  // nothing is copied then, but the save below still runs.
  const std::optional<int32_t> id = platform::ParseDecimal<int32_t>(text);
  auto* g = Global::Inst();
  auto& progress = g->userData.cUserData.gDailyTaskProgressArr;
  // The count check comes first because indexing the map with an unknown id would add an entry.
  if (id && progress.count(*id) && g->taskList) {
    for (auto& model : g->taskList->taskModels)
      if (model.taskID == *id) {
        progress[*id] = model.nowAmount;
        break;
      }
  }
  SaveAllData();
}

}  // namespace game
