/*
 * Turns the configured growing times into a lookup by id and a breeding list, and attaches the
 * right component to a newly made animal or visitor. Cattle kinds are fixed in a switch, while
 * visitor kinds come from a registry shared by all factories. InitAnimals has to run before
 * growing times are asked for, and a visitor kind has to be registered before one is created.
 */
#include "farm/AnimalFactory.h"

#include <string>

#include "farm/AnimalKinds.h"
#include "farm/behaviour/BornMgr.h"
#include "platform/engine/Log.h"
#include "platform/text/Decimal.h"
#include "state/Global.h"

namespace game {

using platform::Debug;

namespace {

constexpr int32_t kLastCatalogueKind = 10006;

// The map is built on first use, so a registration that runs during static initialisation still
// finds it constructed.
std::map<NPCType, AnimalFactory::AddVisitorFn>& VisitorKinds() {
  static std::map<NPCType, AnimalFactory::AddVisitorFn> kinds;
  return kinds;
}

AnimalsBase* AddKind(platform::GameObject& obj, AnimalType type) {
  switch (type) {
    case AnimalType::n_YellowCattle:
      return obj.AddComponent<n_YellowCattle>();
    case AnimalType::n_CyanCattle:
      return obj.AddComponent<n_CyanCattle>();
    case AnimalType::n_BlackCattle:
      return obj.AddComponent<n_BlackCattle>();
    case AnimalType::n_Cows:
      return obj.AddComponent<n_Cows>();
    case AnimalType::n_RedCattle:
      return obj.AddComponent<n_RedCattle>();
    case AnimalType::n_Taurus:
      return obj.AddComponent<n_Taurus>();
    default:
      return nullptr;
  }
}

}  // namespace

// Both containers are emptied first, so a second call rebuilds the catalogue without duplicate
// rows.
void AnimalFactory::InitAnimals() {
  animalsBases.clear();
  animalsGrowTime.clear();
  for (const auto& [key, seconds] : Global::Inst()->gameConfig.cGrowTime) {
    const std::optional<int> id = platform::ParseDecimal<int>(key);
    if (!id) {
      Debug::LogError("无此ID，数据错误: " + key);
      continue;
    }
    animalsGrowTime[*id] = seconds;
    // Rows keep the configuration's order, while animalsGrowTime sorts by id. An id of 10007 would
    // get a time but no row.
    if (*id <= kLastCatalogueKind) animalsBases.emplace_back(*id, "牛");
  }
}

int AnimalFactory::GetAnimalTotalTime(int ID) const {
  auto it = animalsGrowTime.find(ID);
  if (it == animalsGrowTime.end()) {
    Debug::Log("无此ID，数据错误");
    return -1;
  }
  return it->second;
}

AnimalsBase* AnimalFactory::InitAnimalsType(const AnimalsStruct& bundle, BornMgr* bornMgr,
                                            bool haveBornPos) {
  if (!bundle.animal || !bundle.animalData) return nullptr;
  AnimalsBase* animal = AddKind(*bundle.animal, bundle.animalData->animalType);
  if (!animal) {
    Debug::LogError("数据错误,无此类型");
    return nullptr;
  }
  // Init must come first: it finds the state machine that InitAnimals then starts.
  animal->Init();
  animal->InitAnimals(bundle.bornPos, bundle.animalData);
  if (haveBornPos && bornMgr) bornMgr->ResetNode(bundle.bornPos);
  return animal;
}

NPCBase* AnimalFactory::InitAnimalsType(const NPC& npc) {
  auto& kinds = VisitorKinds();
  auto it = kinds.find(npc.animalType);
  if (!npc.NPCObj || it == kinds.end() || !it->second) {
    Debug::LogError("数据错误,无此类型");
    return nullptr;
  }
  return it->second(*npc.NPCObj);
}

// Registering a kind again replaces its earlier function.
void AnimalFactory::RegisterVisitorKind(NPCType kind, AddVisitorFn add) {
  VisitorKinds()[kind] = std::move(add);
}

}  // namespace game
