#include "net/UserCustom.h"

#include "core/TimeUtil.h"
#include "data/records/VerifyInfo.h"
#include "net/ClientUserAndToken.h"
#include "state/Global.h"

namespace game {

std::string UserCustom::GetUser_TokenID(bool isTime) {
  VerifyInfo info;
  info.UserID = ClientUserAndToken::UserID();
  info.TokenID = ClientUserAndToken::TokenID();
  info.game_ver = Global::Inst()->version_Game;
  if (isTime) info.GameTime = std::to_string(TimeUtil::GetTimeStamp());
  // The record writes the id as a bare number and escapes the texts, so a stored value can
  // never change the shape of the request.
  return DumpRecord(info);
}

}  // namespace game
