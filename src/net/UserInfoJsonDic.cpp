/*
 * Builds the login record for either kind of player and keeps it twice, as a typed record and as
 * the JSON text a request carries. The constructor's flag picks the kind: a new player's values
 * come from the WeChat login, the device and the global state, a returning player's mainly from
 * the stored ids and the device. The WXLoginInfoBD values are copied at that moment, so for a new
 * player they must be filled in first.
 */
#include "net/UserInfoJsonDic.h"

#include <algorithm>

#include "data/EncryptionTools.h"
#include "net/ClientUserAndToken.h"
#include "net/DeviceInfo.h"
#include "net/PhoneConfig.h"
#include "platform/engine/Log.h"
#include "platform/host/HostStandIn.h"
#include "state/ClientSettings.h"
#include "state/Global.h"

namespace game {

namespace {

std::string Session() {
  return ClientSettings::Get().String("loginSession");
}

NewPlayerLogin NewPlayer() {
  const Global* g = Global::Inst();
  NewPlayerLogin r;
  r.openid = WXLoginInfoBD::openid;
  r.unionid = WXLoginInfoBD::unionid;
  r.nickname = WXLoginInfoBD::NickName();
  r.access_token = WXLoginInfoBD::access_token;
  r.refresh_token = WXLoginInfoBD::refresh_token;
  r.headurl = WXLoginInfoBD::WxHeadImgurl();
  r.OS = 1;
  r.promoter = 0;
  r.channel = g->channel;
  const std::string imei1 = PhoneConfig::Imei1(), imei2 = PhoneConfig::Imei2();
  const std::string mac = PhoneConfig::Mac();
  r.deviceno = imei1;
  // The imei and mac values go out twice, as an MD5 here and as read in the "_ori" members.
  // ReturningPlayer differs: its mac is the value as read.
  r.imei1 = Encrypt::Md5(imei1);
  r.imei2 = Encrypt::Md5(imei2);
  r.imei1_ori = imei1;
  r.imei2_ori = imei2;
  r.mac = Encrypt::Md5(mac);
  r.mac_ori = mac;
  r.meid = PhoneConfig::Meid();
  r.Fatherid = g->channelFatherid;
  // The host is asked for a token only when the setting is exactly 1; otherwise the member keeps
  // its default.
  if (g->gameConfig.cRegisterAliyunRiskOpen == 1) r.deviceToken = GetAliSessionR();
  r.oaid = PhoneConfig::Oaid();
  r.op_ver = OperatingSystemVersion();
  r.game_ver = g->version_Game;
  r.device = DeviceInfo::deviceName();
  r.device_model = DeviceInfo::deviceModel();
  r.session = Session();
  return r;
}

ReturningPlayerLogin ReturningPlayer() {
  ReturningPlayerLogin r;
  r.UserID = ClientUserAndToken::UserID();
  r.TokenID = ClientUserAndToken::TokenID();
  r.imei1_ori = PhoneConfig::Imei1();
  r.imei2_ori = PhoneConfig::Imei2();
  r.mac = PhoneConfig::Mac();
  r.oaid = PhoneConfig::Oaid();
  r.op_ver = OperatingSystemVersion();
  r.game_ver = Global::Inst()->version_Game;
  r.session = Session();
  return r;
}

}  // namespace

UserInfoJsonDic::UserInfoJsonDic(bool haveClientData) {
  if (haveClientData) {
    ReturningPlayerLogin r = ReturningPlayer();
    // The text is written before the move, which may leave the record's strings empty.
    jsonDataStr = DumpRecord(r);
    userInfoPostDic = std::move(r);
  } else {
    NewPlayerLogin r = NewPlayer();
    jsonDataStr = DumpRecord(r);
    userInfoPostDic = std::move(r);
  }
}

std::string GetAliSessionR() {
  platform::HostStandIn* host = platform::HostStandIn::Current();
  if (!host) return {};
  std::string token;
  try {
    token = host->GetSessionR();
  } catch (const platform::HostError& e) {
    platform::Debug::LogError(std::string("GetSessionR: ") + e.what());
    return {};
  }
  std::replace(token.begin(), token.end(), '=', '#');
  return token;
}

std::string OperatingSystemVersion() {
  std::string os = DeviceInfo::operatingSystem();
  // Without a "/" find gives npos and substr keeps the whole text; "Android 9/X1" gives "Android
  // 9".
  return os.substr(0, os.find('/'));
}

}  // namespace game
