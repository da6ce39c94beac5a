/*
 * Ties the farm's land slots to the saved herd. Start prepares the slots, recreates the saved
 * animals through AnimalsMgr and then starts the visitors and the guide. Afterwards two structures
 * are kept in step by land id: animalsObjs holds the live state machines and gLands the persisted
 * records. Animals point into the persisted records, so these must stay at their address while the
 * animal lives.
 */
#include "farm/FactoryManager.h"

#include <algorithm>
#include <string>

#include "farm/AnimalsBase.h"
#include "farm/AnimalsMgr.h"
#include "farm/FarmCamera.h"
#include "farm/FarmHooks.h"
#include "farm/GrowSystem.h"
#include "farm/LockItem.h"
#include "farm/behaviour/BornMgr.h"
#include "farm/behaviour/FSMBase.h"
#include "farm/behaviour/NodeMgr.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Prefab.h"
#include "session/Utils.h"
#include "state/Global.h"

namespace game {

// This is a reference into the global player record, so edits made through it change the state
// itself.
std::map<int32_t, Land>& FactoryManager::gLands() {
  return Global::Inst()->userData.cUserData.gLands;
}

void FactoryManager::Awake() {
  MonoSingleton<FactoryManager>::Awake();
  SetInst(this);
}

void FactoryManager::ShowUnlockedLand(int lockIndex, platform::Vector3 cameraOffset) {
  FactoryManager* factory = Inst();
  // The negative test has to come before the cast, which would turn −1 into a huge index.
  if (!factory || lockIndex < 0 || static_cast<size_t>(lockIndex) >= factory->lockItems().size())
    return;
  if (LockItem* slot = factory->lockItems()[lockIndex].get())
    FarmCamera::ShowLand(slot->gameObject(), cameraOffset);
}

// An instance that is no longer the current one leaves the singleton alone when it goes.
void FactoryManager::OnDestroy() {
  if (Inst() == this) MonoSingleton<FactoryManager>::OnDestroy();
}

void FactoryManager::Start() {
  // The list is filled with nulls first so that its indices match selectItems; a slot that fails
  // to load stays null and is skipped later.
  _lockItems.assign(selectItems.size(), nullptr);
  for (size_t i = 0; i < selectItems.size(); ++i) SetUpSlot(i);

  auto& sheet = Global::Inst()->userData.sUserData;
  // A count of 0 is taken as every slot. With 6 slots, a count of 4 restores 4, 9 is capped at 6
  // and a negative one restores none.
  if (sheet.LandCount == 0) sheet.LandCount = static_cast<int32_t>(selectItems.size());
  const size_t restore =
      std::min(selectItems.size(), static_cast<size_t>(std::max(0, sheet.LandCount)));
  for (size_t i = 0; i < restore; ++i) RestoreSlot(i);
  const FarmHooks& hooks = FarmHooks::Get();
  if (hooks.startVisitors) hooks.startVisitors();
  if (hooks.startAutoGuide) hooks.startAutoGuide();
}

void FactoryManager::SetUpSlot(size_t index) {
  platform::GameObject* obj = selectItems[index].Get(gameObject());
  LockItem* slot = obj ? obj->GetComponent<LockItem>() : nullptr;
  if (!slot) {
    platform::Debug::LogError("牛场缺少LockItem: " + std::to_string(index));
    return;
  }
  _lockItems[index] = slot;
  slot->Init();
  auto& lands = gLands();
  auto land = lands.find(slot->LandID);
  // A land with no saved record gets unlock level 0.
  const int32_t unlockLevel = land != lands.end() ? land->second.unlockLevel : 0;
  slot->animalsMaxCount = kLandCapacity;
  slot->lockLevel = std::to_string(unlockLevel);
  if (NodeMgr* nodes = slot->nodeMgr()) {
    nodes->animalsTotalNum = kLandCapacity;
    nodes->Index = slot->LandID;
  }
  slot->ShowFactoryAni();
}

void FactoryManager::RestoreSlot(size_t index) {
  LockItem* slot = _lockItems[index].get();
  if (!slot) return;
  auto& lands = gLands();
  auto land = lands.find(slot->LandID);
  if (land == lands.end()) return;
  AnimalsMgr* mgr = AnimalsMgr::Inst();
  if (!mgr) return;
  // The loop must run by reference: each animal keeps the address of its record, and a copy would
  // be gone after the iteration.
  for (InitAnimalData& d : land->second.animals) {
    // The manager creates animals on its current land, so the cursor and the capacity are set
    // before each call.
    mgr->bornMgr = slot->bornMgr();
    mgr->nodeMgr = slot->nodeMgr();
    if (NodeMgr* nodes = slot->nodeMgr()) nodes->animalsTotalNum = slot->animalsMaxCount;
    platform::GameObject* obj = mgr->InitHaveAnimalsFun(d);
    // A record that cannot be placed is skipped but stays in the saved list.
    if (!obj) continue;
    animalsObjs[slot->LandID].emplace_back(obj->GetComponent<FSMBase>());
  }
}

// ID is the land's id, not the animal's, and a land without an entry gets one here. The returned
// reference is the stored copy, and nothing is saved by this call.
InitAnimalData& FactoryManager::AddAnimal(int ID, const InitAnimalData& d, FSMBase* fsm) {
  animalsObjs[ID].emplace_back(fsm);
  Land& land = gLands()[ID];
  land.Id = ID;
  InitAnimalData& stored = land.animals.emplace_back(d);
  // The animal keeps the record of its land's list, so that its speed-up and its collection
  // act on the stored record.
  if (fsm)
    if (auto* animal = fsm->gameObject()->GetComponent<AnimalsBase>())
      animal->SetInitAnimalData(&stored);
  return stored;
}

// The record is matched by address, so an equal twin on the same land stays. The pointer must
// therefore come from the land's list, and it dangles after the removal. The save happens even
// when nothing matched.
void FactoryManager::RemoveAnimal(int ID, const InitAnimalData* d, FSMBase* fsm) {
  if (auto list = animalsObjs.find(ID); list != animalsObjs.end()) {
    auto& fsms = list->second;
    auto it = std::find_if(fsms.begin(), fsms.end(),
                           [fsm](const platform::Ref<FSMBase>& f) { return f.get() == fsm; });
    if (it != fsms.end()) fsms.erase(it);
  }
  auto& lands = gLands();
  if (auto land = lands.find(ID); land != lands.end() && d)
    land->second.animals.remove_if([d](const InitAnimalData& a) { return &a == d; });
  Fram::Utils::SaveLocalGameData();
}

void FactoryManager::AccelerateAnimalSave() {
  Fram::Utils::SaveLocalGameData();
}

// Removing the callback first keeps a repeated registration from making it run twice per dispatch.
void FactoryManager::RegisterAniFun(AniFun callback) {
  AniActionFun.Remove(callback);
  AniActionFun += std::move(callback);
}

void FactoryManager::RemoveAniFun(AniFun callback) {
  AniActionFun.Remove(callback);
}

void FactoryManager::DispatchAniFun() {
  if (!AniActionFun.Empty()) AniActionFun();
}

// Entries whose state machine is gone or has no growth are passed over.
void FactoryManager::RefreshGrowTime(float seconds) {
  for (auto& [land, fsms] : animalsObjs)
    for (auto& fsm : fsms)
      if (fsm)
        if (GrowSystem* grow = fsm->GrowSystem()) grow->RefreshGrowTime(seconds);
}

void FactoryManager::ReadFields(FactoryManager& f, platform::FieldReader& r) {
  std::vector<std::string> paths;
  // The slots are replaced only when the field is present; otherwise the current list stays.
  if (r.Read("selectItems", paths)) {
    f.selectItems.clear();
    for (auto& p : paths) f.selectItems.emplace_back().SetPath(p);
  }
}

}  // namespace game
