// JSON glue of the identity, login, player-record, configuration and account replies.

#include "data/records/AccountReplies.h"
#include "data/records/GameConfigSheet.h"
#include "data/records/LoginRecords.h"
#include "data/records/RecordFieldIo.h"
#include "data/records/UserInfoSheet.h"
#include "data/records/VerifyInfo.h"

namespace game {

namespace records_detail {

// Is<VerifyInfo> limits this overload to its own record, which lets the functions named Fields
// stand side by side. The macro receives just a member name, so it depends on the parameters being
// called io and r; keep those names in each overload.
template <class Io, Is<VerifyInfo> R>
void Fields(Io& io, R& r) {
  // UserID goes through NumberText with its name spelled out, unlike the plain UserID members of
  // UserInfoSheet and ReturningPlayerLogin. Swapping it for the macro would change how this field
  // is handled.
  io.NumberText("UserID", r.UserID);
  IDLEFARM_MEMBER(TokenID);
  IDLEFARM_MEMBER(game_ver);
  IDLEFARM_MEMBER(GameTime);
}

template <class Io, Is<UserInfoSheet> R>
void Fields(Io& io, R& r) {
  // The S2CData part is visited first, through its own Fields overload, and then the members
  // listed here. Without this call the base members would be left out of the record's field list.
  Fields(io, AsBase<S2CData>(r));
  IDLEFARM_MEMBER(UserID);
  IDLEFARM_MEMBER(TokenID);
  IDLEFARM_MEMBER(RewardRedCount);
  IDLEFARM_MEMBER(CommonRedCount);
  IDLEFARM_MEMBER(CommonExpCount);
  IDLEFARM_MEMBER(DailyHTSYCount);
  IDLEFARM_MEMBER(CommonDiamondCount);
  IDLEFARM_MEMBER(Diamond);
  IDLEFARM_MEMBER(Exp);
  IDLEFARM_MEMBER(Red);
  IDLEFARM_MEMBER(TxRed);
  IDLEFARM_MEMBER(QueryTimes);
  IDLEFARM_MEMBER(LuckyWheelCount);
  IDLEFARM_MEMBER(LandCount);
  IDLEFARM_MEMBER(NewUserCount);
  IDLEFARM_MEMBER(ServerTime);
  IDLEFARM_MEMBER(LastLoginTime);
  IDLEFARM_MEMBER(Valid);
  IDLEFARM_MEMBER(PositionId);
  IDLEFARM_MEMBER(ShareUserCount);
  IDLEFARM_MEMBER(status);
  IDLEFARM_MEMBER(popUpContent);
  IDLEFARM_MEMBER(TJHC);
  IDLEFARM_MEMBER(Channel);
  IDLEFARM_MEMBER(RiskLevel);
  IDLEFARM_MEMBER(quality);
  IDLEFARM_MEMBER(customfield1);
  IDLEFARM_MEMBER(customfield2);
  IDLEFARM_MEMBER(customfield3);
  IDLEFARM_MEMBER(InterStatus);
  IDLEFARM_MEMBER(BannerStatus);
  IDLEFARM_MEMBER(checkJbpTjhcShowUser);
}

// As in UserInfoSheet, the base comes first. A new setting needs a line here as well as a member
// in the struct, since fields are visited just where they are listed.
template <class Io, Is<GameConfigSheet> R>
void Fields(Io& io, R& r) {
  Fields(io, AsBase<S2CData>(r));
  IDLEFARM_MEMBER(cVideoCD);
  IDLEFARM_MEMBER(cFarmBannerRate);
  IDLEFARM_MEMBER(cNormalSellInterADRate);
  IDLEFARM_MEMBER(cSuperSellInterADRate);
  IDLEFARM_MEMBER(cFeedMax);
  IDLEFARM_MEMBER(cPlantClickMoneyLimit);
  IDLEFARM_MEMBER(cPlantClickDiamondLimit);
  IDLEFARM_MEMBER(cPlantClickMoneyValue);
  IDLEFARM_MEMBER(cPlantClickDiamondValue);
  IDLEFARM_MEMBER(cVideoDiamond);
  IDLEFARM_MEMBER(cHideShowSplash);
  IDLEFARM_MEMBER(cAndroidCloseVersion);
  IDLEFARM_MEMBER(cWindow_Delay_UP);
  IDLEFARM_MEMBER(cWindow_Delay_UP1);
  IDLEFARM_MEMBER(success);
  IDLEFARM_MEMBER(apk_url);
  IDLEFARM_MEMBER(reward_ad_button_cycletime);
  IDLEFARM_MEMBER(cGrowTime);
  IDLEFARM_MEMBER(aliyun_protected_open);
  IDLEFARM_MEMBER(cShareOpen);
  IDLEFARM_MEMBER(cTopBannerRate);
  IDLEFARM_MEMBER(cUnValidTopBannerRate);
  IDLEFARM_MEMBER(cDailyOpen);
  IDLEFARM_MEMBER(cRegisterAliyunRiskOpen);
  IDLEFARM_MEMBER(cPrivacyOpen);
}

// There is no S2CData call here: the list is complete in itself, and a member added to the struct
// stays out of it until it is named here.
template <class Io, Is<NewPlayerLogin> R>
void Fields(Io& io, R& r) {
  IDLEFARM_MEMBER(openid);
  IDLEFARM_MEMBER(unionid);
  IDLEFARM_MEMBER(nickname);
  IDLEFARM_MEMBER(access_token);
  IDLEFARM_MEMBER(refresh_token);
  IDLEFARM_MEMBER(headurl);
  IDLEFARM_MEMBER(OS);
  IDLEFARM_MEMBER(promoter);
  IDLEFARM_MEMBER(channel);
  IDLEFARM_MEMBER(deviceno);
  IDLEFARM_MEMBER(imei1);
  IDLEFARM_MEMBER(imei2);
  IDLEFARM_MEMBER(imei1_ori);
  IDLEFARM_MEMBER(imei2_ori);
  IDLEFARM_MEMBER(mac);
  IDLEFARM_MEMBER(mac_ori);
  IDLEFARM_MEMBER(meid);
  IDLEFARM_MEMBER(Fatherid);
  IDLEFARM_MEMBER(deviceToken);
  IDLEFARM_MEMBER(oaid);
  IDLEFARM_MEMBER(op_ver);
  IDLEFARM_MEMBER(game_ver);
  IDLEFARM_MEMBER(device);
  IDLEFARM_MEMBER(device_model);
  IDLEFARM_MEMBER(session);
}

// Seven of these nine fields also occur in NewPlayerLogin; UserID and TokenID are the two that do
// not. The lists are separate, so a change to a common field has to be made in both.
template <class Io, Is<ReturningPlayerLogin> R>
void Fields(Io& io, R& r) {
  IDLEFARM_MEMBER(UserID);
  IDLEFARM_MEMBER(TokenID);
  IDLEFARM_MEMBER(imei1_ori);
  IDLEFARM_MEMBER(imei2_ori);
  IDLEFARM_MEMBER(mac);
  IDLEFARM_MEMBER(oaid);
  IDLEFARM_MEMBER(op_ver);
  IDLEFARM_MEMBER(game_ver);
  IDLEFARM_MEMBER(session);
}

// The token fields and errcode with errmsg share one record, so the same type can hold either a
// granted login or an error.
template <class Io, Is<WXLoginInfo> R>
void Fields(Io& io, R& r) {
  IDLEFARM_MEMBER(access_token);
  IDLEFARM_MEMBER(refresh_token);
  IDLEFARM_MEMBER(openid);
  IDLEFARM_MEMBER(scope);
  IDLEFARM_MEMBER(unionid);
  IDLEFARM_MEMBER(errcode);
  IDLEFARM_MEMBER(errmsg);
}

// Unlike WXLoginInfo, this list has no error fields; openid and unionid are the two names they
// have in common.
template <class Io, Is<UserInfo> R>
void Fields(Io& io, R& r) {
  IDLEFARM_MEMBER(openid);
  IDLEFARM_MEMBER(nickname);
  IDLEFARM_MEMBER(sex);
  IDLEFARM_MEMBER(province);
  IDLEFARM_MEMBER(city);
  IDLEFARM_MEMBER(country);
  IDLEFARM_MEMBER(headimgurl);
  IDLEFARM_MEMBER(privilege);
  IDLEFARM_MEMBER(unionid);
}

// Beyond the base members there is a single field, data, whose own type decides how its content is
// handled.
template <class Io, Is<GUserData> R>
void Fields(Io& io, R& r) {
  Fields(io, AsBase<S2CData>(r));
  IDLEFARM_MEMBER(data);
}

// These four fields also appear in UserInfoSheet under the same names, so a renaming must cover
// both lists.
template <class Io, Is<RefreshClickEvent> R>
void Fields(Io& io, R& r) {
  Fields(io, AsBase<S2CData>(r));
  IDLEFARM_MEMBER(InterStatus);
  IDLEFARM_MEMBER(BannerStatus);
  IDLEFARM_MEMBER(status);
  IDLEFARM_MEMBER(popUpContent);
}

// Three status and content pairs follow the base; status and popUpContent have the same names in
// RefreshClickEvent and UserInfoSheet.
template <class Io, Is<RefreshOnLine> R>
void Fields(Io& io, R& r) {
  Fields(io, AsBase<S2CData>(r));
  IDLEFARM_MEMBER(status);
  IDLEFARM_MEMBER(popUpContent);
  IDLEFARM_MEMBER(allowLoginStatus);
  IDLEFARM_MEMBER(allowLoginContent);
  IDLEFARM_MEMBER(popCommonStatus);
  IDLEFARM_MEMBER(popCommonContent);
}

template <class Io, Is<InviteUrl> R>
void Fields(Io& io, R& r) {
  Fields(io, AsBase<S2CData>(r));
  IDLEFARM_MEMBER(Url);
}

}  // namespace records_detail

// Each record with a Fields overload above has one line here, in the same order. A new record
// needs both parts: the overload inside records_detail and the definition out here in the game
// namespace.
IDLEFARM_DEFINE_JSON_RECORD(VerifyInfo)
IDLEFARM_DEFINE_JSON_RECORD(UserInfoSheet)
IDLEFARM_DEFINE_JSON_RECORD(GameConfigSheet)
IDLEFARM_DEFINE_JSON_RECORD(NewPlayerLogin)
IDLEFARM_DEFINE_JSON_RECORD(ReturningPlayerLogin)
IDLEFARM_DEFINE_JSON_RECORD(WXLoginInfo)
IDLEFARM_DEFINE_JSON_RECORD(UserInfo)
IDLEFARM_DEFINE_JSON_RECORD(GUserData)
IDLEFARM_DEFINE_JSON_RECORD(RefreshClickEvent)
IDLEFARM_DEFINE_JSON_RECORD(RefreshOnLine)
IDLEFARM_DEFINE_JSON_RECORD(InviteUrl)

}  // namespace game
