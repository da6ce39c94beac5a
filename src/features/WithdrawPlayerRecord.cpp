/*
 * Requests the player record and, when the answer parses, makes it the current one and brings the
 * values derived from it into line: red count, user and token ids, server time and account status.
 * The optional balance redraw and the ad hook come last, so they run with the new record already
 * stored.
 */
#include "features/WithdrawPlayerRecord.h"

#include "core/TimeUtil.h"
#include "data/records/UserInfoSheet.h"
#include "net/ClientUserAndToken.h"
#include "net/HttpManager.h"
#include "net/NetHooks.h"
#include "net/SAccount.h"
#include "net/UserInfoJsonDic.h"
#include "platform/engine/Log.h"
#include "platform/text/Decimal.h"
#include "session/Utils.h"
#include "state/Global.h"
#include "ui/GameViewTool.h"

namespace game {

void RequestWithdrawPlayerRecord(bool redrawBalances) {
  UserInfoJsonDic record(true);
  HttpManager::Inst()->Get(SAccount::Inst().postUserInfoWithDraw + record.jsonDataStr, false,
                           [redrawBalances](const HttpCallBackArgs& args) {
                             ApplyWithdrawPlayerRecord(args, redrawBalances);
                           });
}

void ApplyWithdrawPlayerRecord(const HttpCallBackArgs& args, bool redrawBalances) {
  std::optional<UserInfoSheet> sheet = args.Json2TFirst<UserInfoSheet>();
  // An unreadable answer leaves the stored record and the ids as they were.
  if (!sheet) {
    platform::Debug::LogError("提现后的玩家数据无法读取");
    return;
  }
  Global* g = Global::Inst();
  g->userData.sUserData = std::move(*sheet);
  // The sheet was moved from, so the rest reads the stored record.
  const UserInfoSheet& user = g->userData.sUserData;
  g->rewardRedCount = user.RewardRedCount;
  ClientUserAndToken::SetUserID(user.UserID);
  ClientUserAndToken::SetTokenID(user.TokenID);
  NetHooks& hooks = NetHooks::Get();
  g->SetAdSdkChannel();
  // Text that is not a number keeps the previous server time.
  if (std::optional<int64_t> serverTime = platform::ParseDecimal<int64_t>(user.ServerTime))
    TimeUtil::currentServerTime = *serverTime;
  GameViewTool::Inst()->CheckUserStatus(user.status, user.popUpContent);
  if (redrawBalances) Fram::Utils::ChangeUserRed(0, true);
  if (hooks.setAdCustomData) hooks.setAdCustomData(user);
}

}  // namespace game
