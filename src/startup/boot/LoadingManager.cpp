#include "startup/boot/LoadingManager.h"

#include <algorithm>

#include "core/MessageManager.h"
#include "data/DataManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "session/GameManager.h"
#include "session/Utils.h"
#include "state/Global.h"
#include "ui/GameViewTool.h"
#include "ui/UIManager.h"

namespace game {

void LoadingManager::LoadScene(const std::string& sceneName, std::function<void()> callback) {
  StartCoroutine(Load(sceneName, std::move(callback)));
}

bool LoadingManager::WaitData() {
  return DataManager::Inst()->GetIntValue("DATA_KEY") == 1;
}

void LoadingManager::UpDateProgress(bool isSet) {
  if (isSet) elapse = 0.4f;
  elapse += platform::Time::deltaTime();
  percent = std::clamp(elapse, 0.f, 1.f);
  MessageManager::Inst()->DispatchMsg(EventMsgID::UPDATE_LOADING_SCENE, {percent});
}

platform::Routine LoadingManager::Load(std::string sceneName, std::function<void()> callback) {
  if (Global::Inst()->IsNotHaveClientData()) {
    platform::Debug::Log("没有微信UserID，TokenID");
    co_return;
  }
  UIManager::Inst()->ShowTipView(UIPath::LOADINGVIEW);
  co_await TOLoading2();
  loadingScene = sceneName;
  platform::SceneManager::LoadScene("Loading");
  operation = platform::SceneManager::LoadSceneAsync(sceneName);
  operation->allowSceneActivation = false;
  elapse = 0;
  complete = std::move(callback);
  co_await UpdateLoading();
}

platform::Task<void> LoadingManager::TOLoading2() {
  // The mark is kept in the preferences: a mark left by an earlier start must not stand for
  // this start's record, which the configuration loading asks for now.
  DataManager::Inst()->SaveIntValue("DATA_KEY", 0);
  GameManager::Inst()->LoadConfig();  // runs on the game manager; not awaited
  while (percent <= 0.4f) {
    UpDateProgress(false);
    co_await platform::EndOfFrame{};
  }
  Fram::Utils::LoadAtlas();
  dailyTime = 0;
  // Without the server keeping the record there is no server data to wait for.
  while (Global::Inst()->RequestWeb() && !HaveGameData()) {
    StepDataWait();
    co_await platform::NextFrame{};
  }
  isWaitBack = false;
  dailyTime = 0;
}

bool LoadingManager::HaveGameData() {
  if (!WaitData()) return false;
  if (!Fram::Utils::serverDataUnreadable) return true;
  // An answer whose record does not decode counts as none: the player hears of it now and the
  // data is asked for again when the wait limit runs out.
  platform::Debug::LogWarning("game data unreadable; waiting to ask again");
  DataManager::Inst()->SaveIntValue("DATA_KEY", 0);
  isError = true;
  GameViewTool::Inst()->ShowTip(kDataTip);
  return false;
}

void LoadingManager::StepDataWait() {
  if (!isWaitBack) {
    isWaitBack = true;  // the first frame of the wait counts no time
    return;
  }
  dailyTime += platform::Time::unscaledDeltaTime();
  if (dailyTime < dailyTotalTime) return;
  dailyTime = 0;
  isError = true;
  ++dataRetries;
  platform::Debug::LogWarning("game data did not arrive in time; asking again");
  GameViewTool::Inst()->ShowTip(kDataTip);
  Fram::Utils::GetGameData();
}

platform::Task<void> LoadingManager::UpdateLoading() {
  bool first = true;
  for (;;) {
    co_await platform::EndOfFrame{};
    if (!operation) co_return;
    UpDateProgress(first);
    first = false;
    if (percent < 1.f) continue;
    UIManager::Inst()->HideTipView(UIPath::LOADINGVIEW);
    UIManager::Inst()->ShowBaseView(UIPath::GAMEVIEW);
    GameManager::Inst()->GameStart();
    Global::Inst()->IsInitAnimals = true;
    operation->allowSceneActivation = true;
    operation.reset();
    if (complete) complete();
    platform::Destroy(gameObject());
    co_return;
  }
}

}  // namespace game
