/*
 * Runs a periodic check over the prizes from an object that outlives scene changes. Update does
 * nothing until Init sets running_; after that RefreshData passes rows their days text through
 * updateFun and, when a prize's time is 0, asks the server for new data. GetChipServerData hands
 * the answer to ChipItemDataMgr, and its ts flag separates a renewal from the preload.
 */
#include "features/chips/ChipUpdateMgr.h"

#include "features/chips/ChipItemDataMgr.h"
#include "net/HttpManager.h"
#include "net/SAccount.h"
#include "net/UserCustom.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"

namespace game {

std::string ChipDaysText(int32_t restTime) {
  // Rounds up to whole days: 1 gives 1, 86401 gives 2 and 0 stays 0.
  const int32_t days = (restTime + 86399) / 86400;
  return std::to_string(days) + "天";
}

void ChipUpdateMgr::InitObj() {
  if (Inst()) return;
  platform::GameObject* obj = platform::GameObject::Create("ChipUpdateMgr");
  platform::DontDestroyOnLoad(obj);
  obj->AddComponent<ChipUpdateMgr>();
}

void ChipUpdateMgr::Init() {
  if (ChipUpdateMgr* mgr = Inst()) mgr->running_ = true;
}

void ChipUpdateMgr::Update() {
  if (running_) CheckData();
}

void ChipUpdateMgr::CheckData() {
  // A bowl view that exists but is closed needs no redraw and asks for nothing.
  if (chipView && !chipView->activeInHierarchy()) return;
  RefreshData();
}

void ChipUpdateMgr::RefreshData() {
  time += platform::Time::deltaTime();
  if (time < 1.0f) return;
  time = 0;
  const auto& datas = ChipItemDataMgr::Inst().ChipDatas();
  for (size_t i = 0; i < datas.size(); ++i) {
    const ChipData& d = datas[i];
    if (d.restTime < 0) continue;
    if (i < updateFun.size() && updateFun[i]) updateFun[i](ChipDaysText(d.restTime));
    if (updateOverDays.size() < datas.size() && d.restTime == 0 && !updateOverDays[d.category]) {
      updateDaily = true;
      // Marked before the request, so the next ticks do not ask again for this category.
      updateOverDays[d.category] = true;
      platform::Debug::Log("ChipUpdateMgr: 请求服务器拉去配置  " + d.category);
      GetChipServerData(true);
      // One request fetches the whole list, so the walk stops; the answer also rebuilds the vector
      // that d refers into.
      return;
    }
  }
}

void ChipUpdateMgr::GetChipServerData(bool ts) {
  HttpManager::Inst()->Get(SAccount::Inst().getJBPData + UserCustom::GetUser_TokenID(false), false,
                           [ts](const HttpCallBackArgs& args) {
                             ChipItemParaStruct para;
                             para.ts = ts;
                             para.args = &args;
                             ChipItemDataMgr& data = ChipItemDataMgr::Inst();
                             std::optional<GetJBPDataCheckBack> applied =
                                 data.GetChipItemConfig(para);
                             // The preload before the guide ends fetches the pictures too.
                             if (!ts && applied)
                               for (const ChipData& chip : data.ChipDatas())
                                 data.GetChipSprite(chip.id, chip.url);
                             // Looked up again, since the object may be gone when the answer
                             // arrives.
                             if (ChipUpdateMgr* mgr = Inst()) mgr->updateDaily = false;
                           });
}

}  // namespace game
