/*
 * Keeps account values as strings in the data manager under fixed keys, with nothing cached here,
 * while the WeChat tokens and ids sit in static members and vanish with the process.
 */
#include "net/ClientUserAndToken.h"

#include "core/ProcessState.h"
#include "data/DataManager.h"

namespace game {

namespace {
// Put back by the process reset (tests).
const ProcessStateEntry kProcessReset([] { WXLoginInfoBD::ClearSession(); });
}  // namespace

namespace {

std::string Read(const char* key) {
  return DataManager::Inst()->GetStringValue(key);
}

void Write(const char* key, const std::string& value) {
  DataManager::Inst()->SaveStringValue(key, value);
}

}  // namespace

std::string ClientUserAndToken::UserID() {
  return Read("userID");
}
// Saves without a commit of its own; the commit comes with SetTokenID, so set the user id before
// the token id.
void ClientUserAndToken::SetUserID(const std::string& id) {
  Write("userID", id);
}
std::string ClientUserAndToken::TokenID() {
  return Read("tokenID");
}
void ClientUserAndToken::SetTokenID(const std::string& id) {
  Write("tokenID", id);
  // The token comes last in every login answer: the ids are on disk from here on.
  DataManager::Inst()->Commit();
}
std::string ClientUserAndToken::ShareUrl() {
  return Read("shareUrl");
}
void ClientUserAndToken::SetShareUrl(const std::string& url) {
  Write("shareUrl", url);
}

std::string WXLoginInfoBD::NickName() {
  return Read("nickName");
}
// Unlike the token id, the nickname is saved without a Commit here.
void WXLoginInfoBD::SetNickName(const std::string& name) {
  Write("nickName", name);
}
std::string WXLoginInfoBD::WxHeadImgurl() {
  return Read("wxHeadImgurl");
}
void WXLoginInfoBD::SetWxHeadImgurl(const std::string& url) {
  Write("wxHeadImgurl", url);
}

// Empties the four in-memory strings only; the stored nickname and head image address stay.
void WXLoginInfoBD::ClearSession() {
  access_token.clear();
  refresh_token.clear();
  openid.clear();
  unionid.clear();
}

}  // namespace game
