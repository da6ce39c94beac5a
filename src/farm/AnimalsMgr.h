// The farm's population manager (a scene singleton): it holds the catalogue, creates one
// cattle on the land that is currently selected, and creates visitors (crabs, small animals).
// Its land pair (`bornMgr`, `nodeMgr`) is a cursor: whoever is about to breed or collect on a
// land sets it first.
//
//   AnimalsMgr::Inst()->bornMgr = slot->bornMgr;  AnimalsMgr::Inst()->nodeMgr = slot->nodeMgr;
//   GameObject* cow = AnimalsMgr::Inst()->InitSingleAnimal(record);   // none when full
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/Singleton.h"
#include "data/records/FarmRecords.h"
#include "farm/AnimalData.h"
#include "farm/AnimalFactory.h"
#include "farm/FarmRandom.h"
#include "platform/engine/Object.h"

namespace game {

class AnimalsMgr final : public MonoSingleton<AnimalsMgr> {
 public:
  static constexpr const char* kAnimalParent = "Prefabs/Animals/AnimalParent";

  AnimalsMgr() { SetReceivesFrameHooks(false); }
  AnimalsMgr(const AnimalsMgr&) = delete;

  static AnimalsMgr* Inst() { return MonoSingleton<AnimalsMgr>::Inst(); }

  // A new cattle for the record on the current land, or none (with the tip "超过生产数量，
  // 请先收取成年的动物") when the land is full or has no free born point. The record must
  // outlive the animal: it is the one in its land's list.
  platform::GameObject* InitSingleAnimal(InitAnimalData& d);
  // The same, under the name used when the saved herd is restored.
  platform::GameObject* InitHaveAnimalsFun(InitAnimalData& d);
  // A visitor from the resource `path`, placed on the first born point of `npc.bornMgr` and
  // walking to the first node of `npc.nodeMgr`; fills `npc.bornPos` and `npc.NPCObj`.
  NPCBase* InitSingleAnimal(const std::string& path, NPC& npc);

  // The run-time record of an animal born at `growTime` (Unix seconds) with `totalTime`
  // seconds of growth; grown from the start when at least half of it has passed.
  static std::shared_ptr<AnimalData> SetAnimalData(int ID, int64_t growTime, int totalTime,
                                                   bool needGrow);

  game::AnimalFactory& AnimalFactory() { return animalFactory; }

  FarmRandom randomSystem;
  game::AnimalFactory animalFactory;
  platform::Ref<BornMgr> bornMgr;  // the current land's born points
  platform::Ref<NodeMgr> nodeMgr;  // the current land's node set

 protected:
  // Sets Inst and builds the catalogue: the game configuration and the player record are
  // loaded before the farm scene starts.
  void Awake() override;
};

}  // namespace game
