/*
 * Turns a claimed task into one GET request and settles the claim from its answer. A reply that
 * parses with Success equal to 1 marks the claim paid, records the request kind and opens the
 * reward popup; a failed request, an unreadable reply or another Success value ends in ClaimFailed
 * for the same task.
 */
#include "features/TaskRewardPay.h"

#include "ads/AdTypes.h"
#include "data/records/RewardReplies.h"
#include "features/TaskManager.h"
#include "net/EventTypes.h"
#include "net/HttpManager.h"
#include "net/RequestWeb.h"
#include "net/SAccount.h"
#include "net/UserCustom.h"
#include "platform/engine/Log.h"
#include "ui/GameViewTool.h"

namespace game {

void PayTaskReward(const TaskEventArgs& e) {
  // Anything but an exact "E", an empty string included, is paid as diamonds.
  const AddRewardType kind = e.reawrdType == "E" ? AddRewardType::Exp : AddRewardType::Diamond;
  const int32_t amount = e.amount;
  const std::string url = SAccount::Inst().normalGetRes + UserCustom::GetUser_TokenID(false) +
                          "&Type=" + EventName(sEventType::DailyTaskNormalReward) +
                          "&ResType=" + std::to_string(static_cast<int32_t>(kind)) +
                          "&Num=" + std::to_string(amount);
  // Copied because the callbacks may run after e is gone.
  const std::string taskID = e.taskID;
  auto unpaid = [taskID](const HttpCallBackArgs&) {
    platform::Debug::Log("任务奖励未发放");
    TaskManager::Inst()->ClaimFailed(taskID);
  };
  auto paid = [kind, amount, taskID, unpaid](const HttpCallBackArgs& args) {
    std::optional<NormalGetDiamond> reply = args.Json2TFirst<NormalGetDiamond>();
    if (!reply || reply->Success != 1) {
      unpaid(args);
      return;
    }
    TaskManager::Inst()->ClaimPaid(taskID);
    // The popup gets the amount that was requested, since only Success is read from the reply.
    AddRewardGetDiamond granted;
    granted.addRewardType = static_cast<int32_t>(kind);
    if (kind == AddRewardType::Exp)
      granted.addExp = amount;
    else
      granted.addDiamond = amount;
    RequestWeb::Record(sEventType::DailyTaskNormalReward);
    GameViewTool::Inst()->ShowReward(granted, RewardType::Diamond);
  };
  HttpManager::Inst()->Get(url, false, paid, false, unpaid);
}

}  // namespace game
