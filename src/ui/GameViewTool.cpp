/*
 * Shows floating tips from a pooled template, opens views by path with an event and boxed
 * arguments, and turns server status codes into notices. Tips are limited by the notCanShowTip
 * flag, which ShowTip sets and a coroutine clears after dailyTime. The status checks run
 * HasContent first, because OpenNotice dereferences the content. Their return value and the view
 * manager's `ison` switch are separate results, and not every branch touches the switch.
 */
#include "ui/GameViewTool.h"

#include <limits>

#include "core/FrameHooks.h"
#include "core/LoadManager.h"
#include "core/PoolManager.h"
#include "core/WaitForSecondsUtil.h"
#include "data/DataManager.h"
#include "data/Paths.h"
#include "platform/engine/Log.h"
#include "state/Global.h"
#include "ui/TipMsgItem.h"
#include "ui/UILayerMgr.h"
#include "ui/UiComponentTypes.h"

namespace game {

namespace {

// Clears the tip lock once the wait is over. The tool is looked up after the wait, not captured
// before it, so a missing instance is simply skipped.
platform::Routine ReleaseTipLock(float seconds) {
  co_await WaitForSecondsUtil::WaitForTaskDailyTime(seconds);
  if (auto* tool = GameViewTool::Inst()) tool->notCanShowTip = false;
}

// Builds the log text for a status check: "null" without content, otherwise a form like "{a: 1, b:
// 2}".
std::string Describe(const PopupTexts& content) {
  if (!content) return "null";
  std::string out = "{";
  for (const auto& [key, value] : *content) {
    // The text starts as "{", so a size above 1 means an entry is already there and a separator is
    // due.
    if (out.size() > 1) out += ", ";
    out += key + ": " + value;
  }
  return out + "}";
}

}  // namespace

GameViewTool::GameViewTool() {
  RegisterUiFrameworkComponents();
  // The tip template lives for the run, parked where no camera ever looks.
  platform::GameObject* tip = LoadManager::Inst()->LoadTemplateAndInstantiate(kTipResource);
  // If the template did not load, _TIP_Obj stays empty and ShowTip returns without showing
  // anything.
  if (tip) {
    platform::DontDestroyOnLoad(tip);
    constexpr float kFar = std::numeric_limits<float>::max();
    tip->transform()->SetPosition({kFar, kFar, kFar});
  }
  _TIP_Obj = tip;
}

// ---- Tips -------------------------------------------------------------------------------

void GameViewTool::ShowTip(std::string_view tipMsg) {
  if (notCanShowTip) return;
  if (!_TIP_Obj) return;
  // The lock is set only after both early returns, since nothing but the coroutine started below
  // releases it. Returning between the two would block all later tips.
  notCanShowTip = true;
  // The layer node is looked up on the first tip and again whenever the reference has become
  // empty.
  if (!_tip_Parent) _tip_Parent = UILayerMgr::Inst()->GetLayerTrans(UIPath::TIPVIEW);
  platform::GameObject* tip =
      PoolManager::Inst()->SceneObjectSpawn(kTipPool, _TIP_Obj.get(), _tip_Parent.get(), true);
  if (tip) {
    // A node coming back from the pool may already carry the item, so it is reused instead of
    // being added twice.
    auto* item = tip->GetOrAddComponent<TipMsgItem>();
    // The callback runs only when the rise ends, so it holds a Ref and tests it in case the tip
    // has been destroyed by then. With the defaults, a 0.5 s lock and a 2.5 s rise, several tips
    // can be in the air at once.
    platform::Ref<platform::GameObject> ref(tip);
    item->SetMsg(std::string(tipMsg), [ref] {
      if (ref) PoolManager::Inst()->SceneObjectDespawn(kTipPool, ref.get());
    });
  }
  // Runs even when the spawn gave no node, so the lock is released in that case too.
  FrameHookRuntime::Inst()->StartCoroutine(ReleaseTipLock(dailyTime));
  if (tipShown) tipShown(std::string(tipMsg));
}

// ---- Openers ----------------------------------------------------------------------------

void GameViewTool::Open(std::string_view path, EventMsgID event, MsgArgs args) {
  UIManager::Inst()->ShowViewWithListener(path, event, std::move(args));
}

void GameViewTool::ShowPA_View(std::optional<std::string> msgDes, std::function<void()> action) {
  if (DataManager::Inst()->GetIntValue(DataKeys::GETPriv, 2) != 2) return;
  // An absent argument stays an empty std::any in its place, so the view always gets two entries
  // with the callback at index 1.
  std::any text, follow;
  if (msgDes) text = *msgDes;
  if (action) follow = std::move(action);
  Open(UIPath::PRIVACYAGREEMENTVIEW, EventMsgID::EVENT_PA_USER, {text, follow});
}

void GameViewTool::ShowChipReward(std::any data) {
  Open(UIPath::CHIPREWARDVIEW, EventMsgID::EVENT_GAME_GET_CHIPREWARD, {std::move(data)});
}

void GameViewTool::ShowChipTurnTableView(std::any data) {
  Open(UIPath::TURNTABLEREWARDVIEW, EventMsgID::EVENT_GAME_CHIPTURNTABLE, {std::move(data)});
}

void GameViewTool::ShowChipPRefreshView(std::any data) {
  Open(UIPath::PROMPTREFRESHVIEW, EventMsgID::EVENT_GAME_GET_PROMPTHIPREWARD, {std::move(data)});
}

void GameViewTool::ShowTurnTableView() {
  // Without spins left the call does nothing and gives the player no message.
  if (Global::Inst()->userData.sUserData.LuckyWheelCount > 0)
    UIManager::Inst()->ShowView(UIPath::TURNTABLEVIEW);
}

void GameViewTool::ShowDailyRewardView() {
  const Global& g = *Global::Inst();
  if (g.gameConfig.cDailyOpen != 0 && g.userData.sUserData.QueryTimes > 0)
    UIManager::Inst()->ShowView(UIPath::DAILYREWARDVIEW);
}

void GameViewTool::ShowChipView() {
  UIManager::Inst()->ShowView(UIPath::CHIPVIEW);
}

void GameViewTool::ShowAutoView() {
  UIManager::Inst()->ShowView(UIPath::AUTOOPENVIEW);
}

// ---- Status checks ----------------------------------------------------------------------

bool GameViewTool::HasContent(std::string_view check, int32_t status, const PopupTexts& content) {
  // Logged before the content test, so an answer without content still leaves its status in the
  // log, with "null" as the content.
  platform::Debug::Log(std::string(check) + " status:" + std::to_string(status) +
                       " popUpContent:" + Describe(content));
  if (!content) {
    platform::Debug::LogError("内容为空！！！！！");
    return false;
  }
  return true;
}

void GameViewTool::OpenNotice(std::string_view path, EventMsgID event, int32_t status,
                              const PopupTexts& content) {
  // Dereferences content without a test; call it only after HasContent has answered true.
  Open(path, event, {status, *content});
}

// The result says whether play is blocked, not whether a notice opened: status 6 opens one and
// still answers false. Statuses 7 to 9 answer true and turn `ison` off; every other status turns
// it on.
bool GameViewTool::CheckUserStatus(int32_t status, const PopupTexts& popUpContent) {
  if (!HasContent("CheckUserStatus", status, popUpContent)) return false;
  UIManager& ui = *UIManager::Inst();
  switch (status) {
    case 6:  // a warning: the notice shows and play goes on
      OpenNotice(UIPath::ABNORMALVIEW, EventMsgID::EVENT_ILLEGALUSER, status, popUpContent);
      ui.ison = true;
      return false;
    case 7:
    case 8:
    case 9:  // blocked: the notice opens before the switch goes off
      OpenNotice(UIPath::ABNORMALVIEW, EventMsgID::EVENT_ILLEGALUSER, status, popUpContent);
      ui.ison = false;
      return true;
    default:
      ui.ison = true;
      return false;
  }
}

// Status 0 is the blocking one here. Status 1 answers false and leaves `ison` as it was, whereas
// an unlisted status turns it on.
bool GameViewTool::CheckLoginOutStatus(int32_t status, const PopupTexts& popUpContent) {
  if (!HasContent("CheckLoginOutStatus", status, popUpContent)) return false;
  UIManager& ui = *UIManager::Inst();
  switch (status) {
    case 1:
      return false;
    case 0:
      OpenNotice(UIPath::S2CMSGVIEW, EventMsgID::EVENT_ILLEGALUSER, status, popUpContent);
      ui.ison = false;
      return true;
    default:
      ui.ison = true;
      return false;
  }
}

// The codes run opposite to CheckLoginOutStatus: 0 passes and 1 opens the notice. Neither touches
// `ison`, so a true answer here does not mean the switch went off.
bool GameViewTool::CheckCommonStatus(int32_t status, const PopupTexts& popUpContent) {
  if (!HasContent("CheckCommonStatus", status, popUpContent)) return false;
  switch (status) {
    case 0:
      return false;
    case 1:
      OpenNotice(UIPath::S2CMSGTONGYONGVIEW, EventMsgID::EVENT_TongYong, status, popUpContent);
      return true;
    default:
      UIManager::Inst()->ison = true;
      return false;
  }
}

}  // namespace game
