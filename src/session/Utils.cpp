/*
 * Works on the live player record in Global and announces currency changes as messages, so that
 * views and local storage react without being called directly. Server() holds the currencies and
 * Client() the game progress. A fetched record replaces the client half, passes through the day
 * change and is then saved locally. Both saves wait for the end of the guide, and the server save
 * also stops while the fetched copy is unreadable.
 */
#include "session/Utils.h"

#include <exception>
#include <filesystem>
#include <random>

#include "core/EventMsgID.h"
#include "core/Loom.h"
#include "core/MessageManager.h"
#include "core/ProcessState.h"
#include "core/TimeUtil.h"
#include "data/DataManager.h"
#include "data/EncryptionTools.h"
#include "data/Paths.h"
#include "data/records/AccountReplies.h"
#include "data/records/CUserData.h"
#include "net/HttpManager.h"
#include "net/RequestWeb.h"
#include "net/SAccount.h"
#include "net/UserCustom.h"
#include "platform/engine/Application.h"
#include "platform/engine/Input.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/render/RawTextures.h"
#include "platform/text/Decimal.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiRaycaster.h"
#include "session/GameManager.h"
#include "session/SessionHooks.h"
#include "state/Global.h"

namespace game::Fram {

namespace {
// Put back by the process reset (tests).
const ProcessStateEntry kProcessReset([] { Utils::serverDataUnreadable = false; });
}  // namespace

using platform::Debug;

namespace {

constexpr int32_t kWithdrawableRed = 3000;
constexpr int32_t kWithdrawnRedLimit = 9000;
constexpr float kTJHCLimit = 20000;
constexpr float kTJHCCap = 19999;

UserInfoSheet& Server() {
  return Global::Inst()->userData.sUserData;
}
CUserData& Client() {
  return Global::Inst()->userData.cUserData;
}

void SendRefresh(bool refreshData) {
  if (refreshData) MessageManager::Inst()->DispatchMsg(EventMsgID::EVENT_GAME_REFREUSERDATA, {});
}

bool atlasLoaded = false;

}  // namespace

// ---- Currencies ------------------------------------------------------------------------------

void Utils::ChangeUserRed(int32_t value, bool refreshData) {
  auto& s = Server();
  s.Red += value;
  // Sent even when refreshData is false, because the withdrawable state hangs on the new balance:
  // 2900 + 200 = 3100 reaches 3000, so the argument is true while TxRed is below 9000 and false
  // from there on.
  MessageManager::Inst()->DispatchMsg(EventMsgID::EVENT_GAME_GET_red,
                                      {s.Red >= kWithdrawableRed && s.TxRed < kWithdrawnRedLimit});
  SendRefresh(refreshData);
}

void Utils::ChangeUserDiamond(int32_t value, bool refreshData) {
  Server().Diamond += value;
  SendRefresh(refreshData);
}

void Utils::ChangeUserExp(int32_t value, bool refreshData) {
  Server().Exp += value;
  SendRefresh(refreshData);
}

void Utils::ChangeUserTJHC(float value, bool refreshData) {
  auto& s = Server();
  s.TJHC += value;
  // Checked after the sum: 19990 + 15 = 20005 becomes 19999, while 19999.5 stays, since only
  // values from 20000 on are cut.
  if (s.TJHC >= kTJHCLimit) s.TJHC = kTJHCCap;
  SendRefresh(refreshData);
}

// ---- Saves and fetch -------------------------------------------------------------------------

void Utils::SaveLocalGameData() {
  if (!GuideIsOver() || Client().gLands.empty()) return;
  DataManager::Inst();  // local storage listens for the save event from its first use
  MessageManager::Inst()->DispatchMsg(EventMsgID::EVENT_GAME_REFREUSER, {});
}

// Md5Encrypt works on the JSON and DES on its result. DecodeGameData undoes them in the opposite
// order with the same KEY, so a change to one needs the matching change in the other.
std::string Utils::EncodeGameData(const std::string& json) {
  auto* tools = EncryptionTools::Inst();
  return tools->DESEncrypt(tools->Md5Encrypt(json), Global::Inst()->KEY, true);
}

std::string Utils::DecodeGameData(const std::string& text) {
  auto* tools = EncryptionTools::Inst();
  return tools->Md5Decrypt(tools->DESDnScript(text, Global::Inst()->KEY));
}

void Utils::SaveGameData() {
  if (!Global::Inst()->RequestWeb() || !GuideIsOver()) return;
  if (serverDataUnreadable) {
    Debug::LogWarning("服务器存档无法读取，不覆盖");
    return;
  }
  // Only the client half is dumped; the currencies in sUserData are not part of what is sent.
  const std::string json = DumpRecord(Client());
  const std::string data = EncodeGameData(json);
  Debug::Log("存数据   " + json);
  RequestWeb::RequsetSave(data, &Utils::PostCallBack);
}

void Utils::PostCallBack(const HttpCallBackArgs& args) {
  Debug::Log("存储数据返回：" + args.Value);
}

void Utils::GetGameData() {
  if (!Global::Inst()->RequestWeb()) return;
  HttpManager::Inst()->Get(SAccount::Inst().requestGameData + UserCustom::GetUser_TokenID(false),
                           false, &Utils::GetCallBackFun);
}

// An empty reply, one that does not parse or one without data leaves the record as it is. DATA_KEY
// becomes 1 in these cases too, so it tells that an answer came, not that a record was loaded.
void Utils::GetCallBackFun(const HttpCallBackArgs& args) {
  if (!args.Value.empty()) {
    std::optional<GUserData> reply = args.Json2T<GUserData>();
    if (reply && !reply->data.empty()) {
      try {
        // Decoded and parsed into a local first: if either throws, the live record is still
        // untouched.
        CUserData record = ParseRecord<CUserData>(DecodeGameData(reply->data));
        Client() = std::move(record);
        // Cleared before the day change, because ClearThatDayData calls SaveGameData, which
        // returns early while the flag is set.
        serverDataUnreadable = false;
        ClearThatDayData();
        SaveLocalGameData();
      } catch (const std::exception& e) {
        // The game goes on with the record it has; the server's copy is left alone.
        serverDataUnreadable = true;
        Debug::LogError(std::string("服务器存档无法读取: ") + e.what());
      }
    }
  }
  DataManager::Inst()->SaveIntValue(KEYS::DATA_KEY, 1);
}

bool Utils::HaveData() {
  return std::filesystem::exists(Paths::DataPath());
}

bool Utils::GuideIsOver() {
  return Client().gMainTaskProgress == 1;
}

// ---- Day change ------------------------------------------------------------------------------

bool Utils::SetLoginTime() {
  auto& c = Client();
  // A LoginTime that does not parse as a number counts as a new day, so such a record gets its
  // reset and a valid stamp.
  const std::optional<int64_t> last = platform::ParseDecimal<int64_t>(c.LoginTime);
  if (last && TimeUtil::IsOneDay(TimeUtil::LocalNow(), TimeUtil::ToLocal(*last))) return false;
  Debug::Log("清理当天数据");
  c.LoginTime = std::to_string(TimeUtil::GetTimeStamp());
  return true;
}

// SetLoginTime stamps the record first, so the saves carry the new time and a second call on the
// same day does nothing. The maps are reset before setServerData re-reads them, and the saves come
// last to hold the reset values.
void Utils::ClearThatDayData() {
  if (!SetLoginTime()) return;
  auto& hooks = SessionHooks::Get();
  TaskList tasks;
  if (hooks.nullTaskList) {
    tasks = hooks.nullTaskList();
  } else {
    // Without the task table at hand, the tasks the player record already knows are cleared.
    for (auto& [id, count] : Client().gDailyTaskProgressArr) {
      TaskModel m;
      m.taskID = id;
      tasks.taskModels.push_back(m);
    }
  }
  InitCUserDataTaskList(tasks, true);
  RefreshCowsCount();
  if (hooks.setServerData) hooks.setServerData();
  if (hooks.resetTaskData) hooks.resetTaskData(true);
  SaveGameData();
  SaveLocalGameData();
}

// On a day change every listed task goes to 0 in both maps. Otherwise tasks missing from progress
// are added only if one of the maps is empty. Entries of tasks outside taskList are kept.
void Utils::InitCUserDataTaskList(const TaskList& taskList, bool isThatDay) {
  auto& c = Client();
  auto& progress = c.gDailyTaskProgressArr;
  auto& received = c.gDailyTaskReceiveArr;
  if (isThatDay || progress.empty() || received.empty()) {
    for (const auto& task : taskList.taskModels) {
      if (!progress.count(task.taskID)) {
        progress[task.taskID] = 0;
        received[task.taskID] = 0;
      }
    }
    if (isThatDay) {
      for (const auto& task : taskList.taskModels) {
        progress[task.taskID] = 0;
        received[task.taskID] = 0;
      }
      c.TaskProgress = 0;
      if (auto& reset = SessionHooks::Get().resetTaskData) reset(true);
    }
  }
  auto& marks = c.gDailyTaskProgressClickArr;
  if (isThatDay) marks.clear();
  // k runs from -1 to 3, so (k + 2) / 5 gives the marks 0.2, 0.4, 0.6, 0.8 and 1.0. A mark that
  // already exists keeps its value.
  for (int k = -1; k <= 3; ++k) {
    const float mark = static_cast<float>(k + 2) / 5.0f;
    if (!marks.count(mark)) marks[mark] = 0;
  }
}

// The land table must be loaded before this runs, or the record gets whatever animalData holds by
// default.
void Utils::RefreshCowsCount() {
  Client().AnimalLeft = GameManager::Inst()->animalData.AnimalLeft;
}

// ---- Paths -----------------------------------------------------------------------------------

std::string Utils::GetPlatformPath() {
  return platform::Application::persistentDataPath();
}

std::string Utils::GetVersionPath() {
  const std::string path = GetPlatformPath() + "/tqwra" + Global::Inst()->version_Game + ".apk";
  Debug::Log("路径  " + path);
  return path;
}

// ---- Atlas and pictures ----------------------------------------------------------------------

void Utils::LoadAtlas() {
  // Sprites are drawn by name, so a missing atlas description costs only the warning.
  if (platform::Resources::FileOf<platform::TextAsset>("Sprite/Sprites").empty())
    Debug::LogWarning("Sprite/Sprites 不存在");
  // Set even when the description is missing, so GetSprite does not repeat the lookup and the
  // warning for each name.
  atlasLoaded = true;
}

bool Utils::AtlasLoaded() {
  return atlasLoaded;
}

std::string Utils::GetSprite(const std::string& name) {
  if (!atlasLoaded) LoadAtlas();
  return name;
}

std::string Utils::GetTexture(const std::string& name) {
  return "Sprite/" + name;
}

void Utils::LoadLocalImage(std::string url, platform::Graphic* image,
                           std::function<void(const Sprite&)> callback) {
  // A Ref instead of the raw pointer, because the graphic can be destroyed while the fetch runs;
  // the callback still gets its sprite then.
  platform::Ref<platform::Graphic> target(image);
  HttpManager::Inst()->GetTexture(
      url, [target, callback = std::move(callback)](std::shared_ptr<platform::Texture2D> texture) {
        if (!texture) return;
        const Sprite sprite = MakeSprite(std::move(texture));
        if (target) ShowPicture(target.get(), sprite);
        if (callback) callback(sprite);
      });
}

Sprite Utils::MakeSprite(std::shared_ptr<platform::Texture2D> texture) {
  Sprite sprite;
  if (!texture) return sprite;
  sprite.rect = platform::Rect(0, 0, static_cast<float>(texture->width()),
                               static_cast<float>(texture->height()));
  sprite.pivot = {0, 0};
  sprite.picture = platform::render::RawTextures::Picture(texture);
  sprite.texture = std::move(texture);
  return sprite;
}

void Utils::ShowPicture(platform::Graphic* image, const Sprite& sprite) {
  if (auto* img = dynamic_cast<platform::Image*>(image))
    img->SetPicture(sprite.picture);
  else if (auto* raw = dynamic_cast<platform::RawImage*>(image))
    raw->SetPicture(sprite.picture);
}

// ---- Small services --------------------------------------------------------------------------

void Utils::CompareTo(std::vector<std::map<std::string, float>>& data, const std::string& key) {
  // Each pass moves the largest remaining value to the end. Writing i + 1 < size() avoids the wrap
  // of size() - 1 on an empty list. A row without the key gains it with value 0 and sorts as 0.
  for (size_t i = 0; i + 1 < data.size(); ++i)
    for (size_t j = 0; j + 1 < data.size() - i; ++j)
      if (data[j][key] >= data[j + 1][key]) std::swap(data[j], data[j + 1]);
}

bool Utils::IsClickPointInUI() {
  if (platform::Input::touchCount() <= 0) return false;
  platform::UiRaycastResult hit;
  return platform::UiRaycaster::Raycast(platform::Input::mousePosition(), hit);
}

void Utils::InvokeDelay(std::function<void(std::any)> callback, std::any obj, float delay) {
  // Both tween lambdas share this value and keep it alive. When the tween ends, the callback is
  // queued with delay once more: 0.5 gives 0.5 s of tween plus 0.5 s in the queue.
  auto value = std::make_shared<float>(0.0f);
  platform::Tweens::To([value] { return *value; }, [value](float v) { *value = v; }, 1.0f, delay)
      .OnComplete([callback = std::move(callback), obj = std::move(obj), delay] {
        Loom::QueueOnMainThread([callback](const std::any& o) { callback(o); }, obj, delay);
      });
}

int32_t Utils::GetRandomNum() {
  static std::mt19937 randomSystem{std::random_device{}()};
  return std::uniform_int_distribution<int32_t>(1, 4)(randomSystem);
}

}  // namespace game::Fram
