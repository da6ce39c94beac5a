/*
 * Builds the address of each shared endpoint, sends it through HttpManager and applies the reply
 * to the state it concerns. An address starts with an SAccount entry ending in an open
 * "verifyinfo=", so the identity text must come next and further parameters after it. Replies
 * arrive later in callbacks, which parse a record first and change nothing when that fails.
 * Results go to the share address, the player record, skey or the NetFeedback checks.
 */
#include "net/RequestWeb.h"

#include "core/ProcessState.h"
#include "core/TimeUtil.h"
#include "data/records/AccountReplies.h"
#include "data/records/RewardReplies.h"
#include "net/ClientUserAndToken.h"
#include "net/HttpManager.h"
#include "net/NetFeedback.h"
#include "net/NetHooks.h"
#include "net/SAccount.h"
#include "net/UserCustom.h"
#include "state/ClientSettings.h"
#include "state/Global.h"

namespace game {

namespace {
// Put back by the process reset (tests).
const ProcessStateEntry kProcessReset([] { RequestWeb::skey.clear(); });
}  // namespace

namespace {

// The identity text for every request here except the save, which passes true instead.
std::string V() {
  return UserCustom::GetUser_TokenID(false);
}

void Send(const std::string& url, HttpSendDataCallBack callBack = nullptr) {
  HttpManager::Inst()->Get(url, false, std::move(callBack));
}

}  // namespace

// The data is appended exactly as given, so it has to arrive already encoded.
void RequestWeb::RequsetSave(const std::string& data, HttpSendDataCallBack callBack) {
  Send(SAccount::Inst().save + UserCustom::GetUser_TokenID(true) + "&data=" + data,
       std::move(callBack));
}

void RequestWeb::RequestInvite() {
  Send(SAccount::Inst().share + V(), [](const HttpCallBackArgs& args) {
    if (auto invite = args.Json2TFirst<InviteUrl>()) ClientUserAndToken::SetShareUrl(invite->Url);
  });
}

void RequestWeb::RequestGameGuide2000(HttpSendDataCallBack callBack) {
  const ClientSettings& settings = ClientSettings::Get();
  // Read once and sent twice, as "Key" and as "sign", so the two always agree within a request.
  const std::string sign = settings.String("videoSign");
  Send(SAccount::Inst().gameGuide2000 + V() + "&Time=" + std::to_string(TimeUtil::GetTimeStamp()) +
           "&Key=" + sign + "&VideoID=" + settings.String("guideVideoId") + "&sign=" + sign +
           "&Type=" + EventName(sEventType::GameGuide),
       std::move(callBack));
}

void RequestWeb::RequestRefreshTime() {
  Send(SAccount::Inst().refreshOnlineTime + V(), [](const HttpCallBackArgs& args) {
    std::optional<RefreshOnLine> reply = args.Json2TFirst<RefreshOnLine>();
    if (!reply) return;
    NetFeedback& feedback = NetFeedback::Current();
    // The checks run from most to least severe, and a blocking account status ends the sequence,
    // so no second notice is raised on top of it.
    if (feedback.CheckUserStatus(reply->status, reply->popUpContent)) return;
    // The log-out check runs only while the player record's Valid is 0; for any other value the &&
    // skips it and the flow goes on to the general notice.
    if (Global::Inst()->userData.sUserData.Valid == 0 &&
        feedback.CheckLoginOutStatus(reply->allowLoginStatus, reply->allowLoginContent))
      return;
    // An unset hook counts as a guide that is not over, so the general notice is then left out.
    const auto& guideOver = NetHooks::Get().isGuideOver;
    if (guideOver && guideOver())
      feedback.CheckCommonStatus(reply->popCommonStatus, reply->popCommonContent);
  });
}

void RequestWeb::Record(sEventType type, std::string_view videoID) {
  std::string url = SAccount::Inst().record + V() + "&Type=" + EventName(type);
  switch (type) {
    case sEventType::OnRewardAdClick:
      url += "&VideoID=";
      url += videoID;
      Send(url, [](const HttpCallBackArgs& args) {
        // The answer is dropped because nothing follows that it could stop; the check is called
        // for what it shows.
        if (auto reply = args.Json2TFirst<RefreshClickEvent>())
          NetFeedback::Current().CheckUserStatus(reply->status, reply->popUpContent);
      });
      break;
    case sEventType::OnBannerAdClick:
    case sEventType::OnBannerAdShow:
    case sEventType::OnInterAdClick:
    case sEventType::OnInterAdShow:
      Send(url, [](const HttpCallBackArgs& args) {
        if (auto reply = args.Json2TFirst<RefreshClickEvent>()) {
          // The record is looked up when the reply arrives, not when the event is sent, so the
          // permissions land in the player data current at that moment.
          UserInfoSheet& user = Global::Inst()->userData.sUserData;
          user.BannerStatus = reply->BannerStatus;
          user.InterStatus = reply->InterStatus;
        }
      });
      break;
    // Sent without a callback, and a videoID passed along with such a type is not added to the
    // address.
    default:
      Send(url);
  }
}

// Leaves skey untouched: a caller of this overload has to take the key from the reply in onReply.
void RequestWeb::RewardVideoFirst(std::string_view adId, HttpSendDataCallBack onReply,
                                  HttpSendDataCallBack onFailed) {
  HttpManager::Inst()->Get(SAccount::Inst().rewardVideoFirst + V() + "&adId=" + std::string(adId),
                           false, std::move(onReply), false, std::move(onFailed));
}

void RequestWeb::RewardVideoFirst(std::string_view adId) {
  Send(SAccount::Inst().rewardVideoFirst + V() + "&adId=" + std::string(adId),
       [](const HttpCallBackArgs& args) {
         // The game:: prefix is needed because inside this class the plain name means the method,
         // not the record. An unreadable reply leaves skey as it was.
         if (auto reply = args.Json2TFirst<game::RewardVideoFirst>()) skey = reply->skey;
       });
}

}  // namespace game
