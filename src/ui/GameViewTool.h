// The shared front through which the game shows floating tips, opens the reward and feature
// pop-ups by path, and checks the account-status answers of the server.
//
// Arguments are boxed for the opened views as they arrive here: records and data as given,
// texts as std::string, callbacks as std::function<void()>, an absent optional argument as an
// empty std::any.
#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/EventMsgID.h"
#include "core/Singleton.h"
#include "data/records/PopupTexts.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "ui/UILayer.h"
#include "ui/UIManager.h"

namespace game {

// What the renewal notice "UI/TOP_UI_UP/PromptRefreshView" is opened with
// (`ShowChipPRefreshView`): the treasure bowl's renewals and the extra-reward chain send it.
struct PRefreshData {
  std::vector<std::string> strs;  // the renewed categories
  std::function<void()> actionP;  // run after closing when showTurn is set
  bool showTurn = false;
};

class GameViewTool final : public NormalSingleton<GameViewTool> {
 public:
  static constexpr const char* kTipResource = "Prefabs/msgBg";
  static constexpr const char* kTipPool = "TipPool";

  // ---- Tips ----
  // A floating tip on the tip layer; dropped (not queued) within `dailyTime` of the last one.
  void ShowTip(std::string_view tipMsg);

  // ---- Openers ----
  // The privacy agreement with [msgDes, action], only while the local integer "GETPriv" is 2.
  void ShowPA_View(std::optional<std::string> msgDes = std::nullopt,
                   std::function<void()> action = {});
  // The reward pop-up with [data, rewardType] (the kind boxed as the caller's RewardType).
  template <class RewardType>
  void ShowReward(std::any data, RewardType rewardType) {
    Open(UIPath::REWARDVIEW, EventMsgID::EVENT_GAME_GET_REWARD, {std::move(data), rewardType});
  }
  void ShowChipReward(std::any data);
  void ShowChipTurnTableView(std::any data);
  void ShowChipPRefreshView(std::any data);
  // The red-envelope video offer with [rewardType, obj] (the kind boxed as the caller's
  // sEventType).
  template <class EventType>
  void ShowAddRedReward(EventType rewardType, std::any obj = {}) {
    Open(UIPath::ADDREDENVELOPEVIEW, EventMsgID::EVENT_GAME_ADD_REDREWARD,
         {rewardType, std::move(obj)});
  }
  // The lucky wheel, when the player has spins left.
  void ShowTurnTableView();
  // The daily reward, when it is switched on and the player has draws left.
  void ShowDailyRewardView();
  void ShowChipView();
  void ShowAutoView();

  // ---- Account-status checks: true when a blocking notice was opened ----
  // Each logs the status and the content first; without content it logs "内容为空！！！！！"
  // and answers false, leaving the view manager's switch as it is. The notices get
  // [status (int32_t), content (TextMap<std::string>)].
  bool CheckUserStatus(int32_t status, const PopupTexts& popUpContent);
  bool CheckLoginOutStatus(int32_t status, const PopupTexts& popUpContent);
  bool CheckCommonStatus(int32_t status, const PopupTexts& popUpContent);

  platform::GameObject* tipTemplate() const { return _TIP_Obj.get(); }

  // Told the text of every tip that is shown (not of those dropped): the headless driver.
  std::function<void(const std::string&)> tipShown;
  float dailyTime = 0.5f;      // seconds a shown tip locks out the next
  bool notCanShowTip = false;  // the tip lock

 private:
  friend class NormalSingleton<GameViewTool>;
  GameViewTool();

  void Open(std::string_view path, EventMsgID event, MsgArgs args);
  // Logs the check's input; false without content.
  static bool HasContent(std::string_view check, int32_t status, const PopupTexts& content);
  void OpenNotice(std::string_view path, EventMsgID event, int32_t status,
                  const PopupTexts& content);

  platform::Ref<platform::GameObject> _TIP_Obj;
  platform::Ref<platform::RectTransform> _tip_Parent;
};

}  // namespace game
