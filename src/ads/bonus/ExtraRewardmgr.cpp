/*
 * Decides what opens after a video reward and delays it until the flag Global::sss is set.
 * ExtraReward either calls Open directly or starts a coroutine that does so later; Open then
 * weighs the piece count and the TJHC amount against the renewed categories to pick the wheel, the
 * prompt or nothing.
 */
#include "ads/bonus/ExtraRewardmgr.h"

#include <any>
#include <functional>

#include "core/FrameHooks.h"
#include "platform/engine/Routine.h"
#include "session/Utils.h"
#include "state/Global.h"
#include "ui/GameViewTool.h"

namespace game {

namespace {

// Takes the reward by value: the coroutine outlives the call that started it, so a reference could
// dangle by the time the wait ends.
platform::Routine WaitThenOpen(RewardVideoCheckBack reward) {
  co_await platform::WaitUntil([] { return Global::Inst()->sss; });
  ExtraRewardmgr::Open(reward);
}

}  // namespace

void ExtraRewardmgr::ExtraReward(const std::optional<RewardVideoCheckBack>& reward) {
  if (!reward) return;
  if (Global::Inst()->sss) {
    Open(*reward);
    return;
  }
  FrameHookRuntime::Inst()->StartCoroutine(WaitThenOpen(*reward));
}

int ExtraRewardmgr::PieceCount(const RewardVideoCheckBack& reward) {
  int count = 0;
  for (const auto& piece : reward.PieceData)
    if (piece) ++count;
  return count;
}

std::vector<std::string> ExtraRewardmgr::RenewedCategories(const RewardVideoCheckBack& reward) {
  std::vector<std::string> categories;
  for (const auto& mark : reward.UpdatePiece)
    if (mark && mark->PieceDataUpdated == "1") categories.push_back(mark->category);
  return categories;
}

void ExtraRewardmgr::Open(const RewardVideoCheckBack& reward) {
  const int count = PieceCount(reward);
  std::vector<std::string> categories = RenewedCategories(reward);
  GameViewTool* tool = GameViewTool::Inst();
  // Three entries of which one is empty count as 2, enough for the wheel. If categories were
  // renewed too and the guide is still running, neither branch below opens anything.
  if (count > 0 || reward.TJHC != 0) {
    if (categories.empty()) {
      tool->ShowChipTurnTableView(reward);
    } else if (Fram::Utils::GuideIsOver()) {
      PRefreshData data;
      data.strs = std::move(categories);
      data.actionP = [reward] { GameViewTool::Inst()->ShowChipTurnTableView(reward); };
      data.showTurn = true;
      tool->ShowChipPRefreshView(std::move(data));
    }
  } else if (!categories.empty() && Fram::Utils::GuideIsOver()) {
    PRefreshData data;
    data.strs = std::move(categories);
    tool->ShowChipPRefreshView(std::move(data));
  }
}

}  // namespace game
