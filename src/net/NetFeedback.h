// What the network layer shows the player, behind a small seam: floating tips, the account
// status checks of server replies and the no-network notice. The UI layer installs its own
// implementation (tips and notice views); until then the default one logs, and its status
// checks still give the answers the callers stop on, so a flow behaves the same with or
// without views.
#pragma once

#include <cstdint>
#include <string>

#include "data/records/PopupTexts.h"

namespace game {

class NetFeedback {
 public:
  virtual ~NetFeedback() = default;

  // A floating tip with the text (a server's business error, a network warning).
  virtual void ShowTip(const std::string& text);
  // The account status of a reply: 6 warns, 7 to 9 block (true: the caller stops).
  virtual bool CheckUserStatus(int32_t status, const PopupTexts& popUpContent);
  // The log-out status: 0 blocks (true), 1 is normal.
  virtual bool CheckLoginOutStatus(int32_t status, const PopupTexts& popUpContent);
  // The general server notice: 1 opens it (true), 0 is nothing.
  virtual bool CheckCommonStatus(int32_t status, const PopupTexts& popUpContent);
  // The notice that the network is missing ("UI/TIP_UI/MainViewTipNoNet").
  virtual void ShowNoNetView();
  // A game request got no answer and will be sent again (the start picture's "网络未连接").
  virtual void RequestFailed() {}
  // Closes that notice again (the server answers once more); nothing when it is not open.
  virtual void HideNoNetView();

  // The tip of a reply the game cannot read (a server answering garbage or the wrong types).
  static constexpr const char* kUnreadableReplyTip = "获取游戏数据失败，请检查网络后重试";

  // The installed feedback, or the logging default.
  static NetFeedback& Current();
  // Installs `feedback` (kept by the caller, alive while installed); none restores the
  // default.
  static void Install(NetFeedback* feedback);
};

}  // namespace game
