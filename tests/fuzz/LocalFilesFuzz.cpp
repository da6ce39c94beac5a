// The files the game keeps on the phone: the encrypted saves ("Data.json", "taskData.json"),
// the preferences ("prefs.json") and the configuration tables. The first byte picks what the
// rest is:
//   0, 1  the JSON of the player record or the task list: a record that reads survives
//         save → load unchanged;
//   2     the JSON of a table (levels, lands, guide texts): read → write → read gives it back;
//   3     a preferences file: it loads whatever it holds, and what it restored saves and loads
//         again to the same file;
//   4     a save file's bytes as they lie on disk: it reads as a record, as nothing, or fails
//         with SaveFileError — never anything else.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "FuzzTarget.h"
#include "data/EncryptionTools.h"
#include "data/SaveData.h"
#include "data/records/CUserData.h"
#include "data/records/FarmRecords.h"
#include "data/records/GuideMsgList.h"
#include "data/records/LevelModel.h"
#include "data/records/TaskList.h"
#include "platform/engine/Log.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/Resources.h"
#include "state/Global.h"

namespace {

namespace fs = std::filesystem;

const std::string& Folder() {
  static const std::string folder = [] {
    platform::Debug::SetEnabled(false);
    game::Global::Inst()->KEY = "tornuwep";
    fs::path dir = fs::temp_directory_path() / ("idlefarm-fuzz-files-" + std::to_string(getpid()));
    fs::create_directories(dir);
    return dir.string();
  }();
  return folder;
}

void Clear() {
  for (const auto& entry : fs::directory_iterator(Folder())) fs::remove_all(entry.path());
}

template <class T>
void SaveAndLoad(std::string_view json) {
  T record;
  try {
    record = game::ParseRecord<T>(json);
  } catch (const game::RecordError&) {
    return;
  }
  const std::string path = Folder() + "/Data.json";
  game::JsonSaveData saves;
  saves.SaveData(path, record);
  std::optional<T> back;
  try {
    back = saves.ReadData<T>(path);
  } catch (const game::SaveFileError& e) {
    fuzz::Broken(std::string("a saved record does not load: ") + e.what());
  }
  fuzz::Check(back.has_value(), "a saved record loads");
  fuzz::Check(*back == record, "a record survives save and load unchanged");
  fuzz::Check(game::DumpRecord(*back) == game::DumpRecord(record), "and writes the same text");
}

template <class T>
void TableRoundTrip(std::string_view json) {
  T table;
  try {
    table = game::ParseRecord<T>(json);
  } catch (const game::RecordError&) {
    return;
  }
  const std::string text = game::DumpRecord(table);
  T again;
  try {
    again = game::ParseRecord<T>(text);
  } catch (const game::RecordError& e) {
    fuzz::Broken(std::string("a written table does not read: ") + e.what());
  }
  fuzz::Check(again == table, "a table reads back as written");
}

std::string Saved(platform::PrefsStore& prefs) {
  prefs.SetInt("fuzz.marker", 1);  // something to write
  fuzz::Check(prefs.Save(), "preferences can be written");
  std::string text;
  platform::ReadFileText(prefs.file(), text);
  return text;
}

void Preferences(std::string_view bytes) {
  std::ofstream(Folder() + "/prefs.json", std::ios::binary) << bytes;
  platform::PrefsStore first(Folder());
  const std::string once = Saved(first);
  platform::PrefsStore second(Folder());
  fuzz::Check(Saved(second) == once, "restored preferences save and load unchanged");
}

void SaveFileBytes(std::string_view bytes) {
  const std::string path = Folder() + "/Data.json";
  std::ofstream(path, std::ios::binary) << bytes;
  game::JsonSaveData saves;
  try {
    (void)saves.ReadData<game::CUserData>(path);
  } catch (const game::SaveFileError&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  Clear();
  const std::string_view rest = fuzz::Text(data + 1, size - 1);
  switch (data[0] % 5) {
    case 0:
      SaveAndLoad<game::CUserData>(rest);
      break;
    case 1:
      SaveAndLoad<game::TaskList>(rest);
      break;
    case 2:
      TableRoundTrip<game::LevelModel>(rest);
      TableRoundTrip<game::SAnimalData>(rest);
      TableRoundTrip<game::GuideMsgList>(rest);
      break;
    case 3:
      Preferences(rest);
      break;
    default:
      SaveFileBytes(rest);
      break;
  }
  return 0;
}
