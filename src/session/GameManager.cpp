/*
 * Drives a play session from loading to quitting. The loading coroutine fills the config tables
 * and then the user data in Global, which the level code reads and updates. Once the game starts,
 * two endless coroutines save the data and send refresh requests at fixed intervals, while a third
 * polls the back key each frame. Pausing and quitting save as well, and a resume passes the time
 * away to the growth hooks. A user-data event on the message bus is fanned out to the registered
 * redraw callbacks.
 */
#include "session/GameManager.h"

#include <algorithm>
#include <exception>

#include "core/EventMsgID.h"
#include "core/FrameHooks.h"
#include "core/LifeCycle.h"
#include "core/Loom.h"
#include "core/MessageManager.h"
#include "data/ConfigTables.h"
#include "data/DataManager.h"
#include "data/Paths.h"
#include "net/RequestWeb.h"
#include "platform/engine/Application.h"
#include "platform/engine/Input.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Time.h"
#include "session/SessionHooks.h"
#include "session/Utils.h"
#include "state/Global.h"
#include "ui/GameViewTool.h"
#include "ui/TipMsg.h"
#include "ui/UIManager.h"

namespace game {

using platform::Debug;

namespace {
constexpr float kServerSaveSeconds = 300;
constexpr float kOnlineRefreshSeconds = 120;
}  // namespace

void GameManager::RegisterStartupStep() {
  LifeCycleAddConfig::Register(StartupStep::GameManager,
                               [] { return AsLifeObject(GameManager::Inst()); });
}

// ---- Life cycle ------------------------------------------------------------------------------

void GameManager::Start() {
  Loom::Initialize();
  StartCoroutine(QuitGame());
  MessageManager::Inst()->AddListener(EventMsgID::EVENT_GAME_REFREUSERDATA,
                                      MsgCallback::Bind<&GameManager::RefreshUserData>(this));
  ObservableMgr::Init();
}

// The bus listener stays until OnDestroy, so an event arriving after this finds an empty list and
// calls nothing. Views must register again to be redrawn.
void GameManager::OnDisable() {
  refreshData_.clear();
  isStartGame = false;
}

void GameManager::OnDestroy() {
  // The bus outlives the scene objects: a destroyed manager must not stay a listener.
  MessageManager::Inst()->RemoveListener(EventMsgID::EVENT_GAME_REFREUSERDATA,
                                         MsgCallback::Bind<&GameManager::RefreshUserData>(this));
}

void GameManager::OnApplicationPause(bool paused) {
  if (paused) {
    Fram::Utils::SaveLocalGameData();
    Fram::Utils::SaveGameData();
    leftTime = platform::Time::wallClock();
    paused_ = true;
    return;
  }
  if (!paused_) return;  // a resume without a pause before it has nothing to catch up
  // Cleared before the animals check, so a resume that comes too early for growth still ends this
  // pause, and its time away is not carried over to the next one.
  paused_ = false;
  if (!Global::Inst()->IsInitAnimals) return;
  backTime = platform::Time::wallClock();
  // A wall clock set back while away gives no negative growth.
  leftGameTime = static_cast<float>(std::max(0.0, backTime - leftTime));
  // Each hook gets the time away: leaving at 1000 and returning at 1600 gives 600, while returning
  // at 900 gives 0.
  for (auto& catchUp : SessionHooks::Get().growthCatchUp)
    if (catchUp) catchUp(leftGameTime);
}

void GameManager::OnApplicationQuit() {
  Fram::Utils::SaveLocalGameData();
  Fram::Utils::SaveGameData();
}

// ---- Loading ---------------------------------------------------------------------------------

platform::RoutineHandle GameManager::LoadConfig() {
  return StartCoroutine(LoadConfigRoutine());
}

// The order matters: the land config writes its default lands into the user data, and a local save
// read afterwards replaces them. The first step that throws skips those after it; the error is
// logged and the coroutine still finishes, at the end of the frame.
platform::Routine GameManager::LoadConfigRoutine() {
  try {
    LoadLevelConfig();
    if (auto& init = SessionHooks::Get().initTaskData) init();
    LoadLandConfig();
    LoadGameData();
  } catch (const std::exception& e) {
    Debug::LogError(std::string("加载配置失败: ") + e.what());
  }
  co_await platform::EndOfFrame{};
}

void GameManager::LoadLevelConfig() {
  levelModel = LoadTable<LevelModel>(Paths::CONFIG_LEVEL);
}

void GameManager::LoadLandConfig() {
  animalData = LoadTable<SAnimalData>(Paths::CONFIG_LAND);
  auto& c = Global::Inst()->userData.cUserData;
  c.gLands = animalData.gLands;
  c.AnimalLeft = animalData.AnimalLeft;
}

void GameManager::LoadGameData() {
  auto* g = Global::Inst();
  bool haveLocal = false;
  if (Fram::Utils::HaveData()) {
    try {
      if (auto saved = DataManager::Inst()->Data().ReadData<CUserData>(Paths::DataPath())) {
        // Replaces the whole struct, including the gLands and AnimalLeft that LoadLandConfig has
        // just set.
        g->userData.cUserData = std::move(*saved);
        // Set only after a successful read. An empty result or a SaveFileError leaves it false,
        // and the choice below then depends on RequestWeb().
        haveLocal = true;
      }
    } catch (const SaveFileError& e) {
      // The damaged file was kept aside; the server's copy is the next best.
      Debug::LogError(e.what());
    }
  }
  if (haveLocal || !g->RequestWeb()) {
    // Nothing will come from the server: the loading flow must not wait for it.
    DataManager::Inst()->SaveIntValue(KEYS::DATA_KEY, 1);
  } else {
    Fram::Utils::GetGameData();
  }
  Fram::Utils::ClearThatDayData();
}

// ---- Schedules -------------------------------------------------------------------------------

void GameManager::GameStart() {
  isStartGame = true;
  StartGameSaveData();
}

void GameManager::StartGameSaveData() {
  // Started once: a second scene start must not double the requests.
  if (saveLoop_ && !saveLoop_.IsDone()) return;
  saveLoop_ = StartCoroutine(SaveLoop());
  // Has no guard of its own: it starts together with the save loop, whose handle stands for both.
  refreshLoop_ = StartCoroutine(RefreshLoop());
}

platform::Routine GameManager::SaveLoop() {
  for (;;) {
    // Waits before the first save, so nothing is sent right at the start of the game.
    co_await platform::WaitForSeconds(kServerSaveSeconds);
    Fram::Utils::SaveGameData();
  }
}

platform::Routine GameManager::RefreshLoop() {
  for (;;) {
    co_await platform::WaitForSeconds(kOnlineRefreshSeconds);
    RequestWeb::RequestRefreshTime();
  }
}

// ---- Level -----------------------------------------------------------------------------------

float GameManager::GetExp() {
  const auto& rows = levelModel.levelDatas;
  if (rows.empty()) return 0;
  auto& user = Global::Inst()->userData;
  const int32_t exp = user.sUserData.Exp;
  const size_t n = rows.size();
  // Finds the first row whose totalExp is still above exp, stopping at the last row. With totals
  // 100 and 250 and 120 exp, i ends at 1: level 2, with 20 exp gained inside it. If that row's exp
  // is 150, the result is 20 / 150, about 0.13.
  size_t i = 0;
  while (i < n - 1 && static_cast<float>(exp) >= rows[i].totalExp) ++i;
  float cur = static_cast<float>(exp);
  if (i > 0) {
    user.level = static_cast<int32_t>(i) + 1;
    // Subtracted as integers, so a large exp loses no digits to float rounding before the
    // difference is taken.
    cur = static_cast<float>(exp - static_cast<int32_t>(rows[i - 1].totalExp));
  }
  // Levels count from 1 and rows from 0. The clamp keeps a stored level of 0, or one beyond the
  // table, on a valid row.
  const size_t row = static_cast<size_t>(std::clamp<int32_t>(user.level, 1, int32_t(n))) - 1;
  if (rows[row].exp == 0) return 0;
  return cur / rows[row].exp;
}

// Reads the level that GetExp stores, so that must be up to date first. Levels other than 5 and 10
// return without a tip or a hook call.
void GameManager::ShowLevelGuideTip() {
  auto& user = Global::Inst()->userData;
  int lockIndex = 0;
  platform::Vector3 offset;
  if (user.level == 5) {
    lockIndex = 1;
    offset = {40.7f, 133.2f, 91.4f};
    user.cUserData.Level_5 = 1;
  } else if (user.level == 10) {
    lockIndex = 2;
    offset = {-102.9f, 133.2f, 84.8f};
    user.cUserData.Level_10 = 1;
  } else {
    return;
  }
  GameViewTool::Inst()->ShowTip(TipMsg::Format(TipMsg::Congratulations_Level, user.level));
  if (auto& show = SessionHooks::Get().showUnlockedFarm) show(lockIndex, offset);
}

// ---- Redraw callbacks --------------------------------------------------------------------

void GameManager::RegisterRefreshUserDataFun(RefreshData fun) {
  refreshData_.push_back(fun);
}

void GameManager::RemoveRefreshUserDataFun(RefreshData fun) {
  // The last equal entry goes, as with a multicast list.
  for (auto it = refreshData_.rbegin(); it != refreshData_.rend(); ++it)
    if (*it == fun) {
      // A reverse iterator's base() points one past its element, so stepping on first gives the
      // forward iterator to the match itself. The erase invalidates the loop's iterators, hence
      // the immediate return.
      refreshData_.erase(std::next(it).base());
      return;
    }
}

void GameManager::RefreshUserData(const MsgArgs& args) {
  // A callback may unregister itself while the list is being called.
  std::vector<RefreshData> callbacks = refreshData_;
  for (auto& fun : callbacks)
    if (fun) fun(args);
}

// ---- Guide and back key --------------------------------------------------------------------

bool GameManager::CheckGuide() {
  if (Fram::Utils::GuideIsOver()) return false;
  if (auto* guide = platform::Resources::Load<platform::GameObject>("Prefabs/Guide"))
    platform::Instantiate(guide, UIManager::Inst()->Canvas()->transform());
  else
    Debug::LogError("Prefabs/Guide 不存在");
  return true;
}

// Runs for the life of the manager, looking at the keys once per frame.
platform::Routine GameManager::QuitGame() {
  for (;;) {
    co_await platform::EndOfFrame{};
    if (platform::Input::GetKeyDown(platform::KeyCode::Escape) ||
        platform::Input::GetKeyDown(platform::KeyCode::Back))
      ClickQuit();
  }
}

// A second press within doubleClickTime of the warning quits; a later one counts as a first press
// and warns again. Two calls at the same clock time do not quit, since the second must be strictly
// later.
void GameManager::ClickQuit() {
  const float now = platform::Time::time();
  // The first press always warns, even within the first seconds of the game clock.
  if (!backPressed_ || now - doubleClickStart > doubleClickTime) {
    backPressed_ = true;
    doubleClickStart = now;
    GameViewTool::Inst()->ShowTip(TipMsg::QuitMsg);
  } else if (now > doubleClickStart) {
    platform::Application::Quit();  // the quit hook saves first
  }
}

}  // namespace game
