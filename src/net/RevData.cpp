/*
 * Parks one request until the host's token message arrives, then passes it to
 * HttpManager::PostArgs. Hold fills the slot and sets waiting_; ReceiveMessage routes "GetToken"
 * to the method that stores the token and empties the slot. waiting_ alone tells whether the slot
 * is filled.
 */
#include "net/RevData.h"

#include "net/HttpManager.h"
#include "net/SAccount.h"
#include "platform/engine/GameObject.h"
#include "platform/host/HostStandIn.h"

namespace game {

RevData* RevData::Ensure() {
  if (RevData* existing = Inst()) return existing;
  platform::GameObject* obj = platform::GameObject::Create(platform::kRiskControlReceiver);
  platform::DontDestroyOnLoad(obj);
  return obj->AddComponent<RevData>();
}

void RevData::Hold(std::string address, HttpForm form, HttpSendDataCallBack callBack,
                   std::string bodyKey) {
  url = std::move(address);
  wWForm = std::move(form);
  httpSendDataCallBack = std::move(callBack);
  bodyKey_ = std::move(bodyKey);
  waiting_ = true;
}

void RevData::GetToken(const std::string& token) {
  // Stored before the waiting test, so a token that finds no request is still kept.
  SAccount::aliWtoken = token;
  if (!waiting_) return;
  // Posted once: the slot is empty again, so a late second token sends nothing twice.
  waiting_ = false;
  HttpManager::Inst()->PostArgs(std::move(url), std::move(wWForm), false,
                                std::move(httpSendDataCallBack), true, std::move(bodyKey_));
  // Moved-from strings and vectors have unspecified contents; clearing them makes the slot truly
  // empty.
  url.clear();
  wWForm.clear();
  httpSendDataCallBack = nullptr;
  bodyKey_.clear();
}

bool RevData::ReceiveMessage(std::string_view method, const std::string& arg) {
  if (method != "GetToken") return false;
  GetToken(arg);
  return true;
}

}  // namespace game
