// The catalogue of the farm: which kinds exist (the breeding list, in the order of the game
// configuration's growth times), each kind's total growing time, and the factory that puts
// a kind's component on a new animal or visitor.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "farm/AnimalData.h"

namespace game {

class AnimalsBase;
class NPCBase;

class AnimalFactory {
 public:
  // Builds the catalogue from the game configuration's `cGrowTime`, in the map's own order:
  // every id gets its growing time, ids up to 10006 also a breeding-list row.
  void InitAnimals();

  // The kind's total growing time in seconds, or −1 (logged) when it has none.
  int GetAnimalTotalTime(int ID) const;

  // Adds the kind's component to `bundle.animal`, runs its Init and InitAnimals, and frees the
  // born point again when `haveBornPos` is set. None (logged) for a kind outside the six.
  AnimalsBase* InitAnimalsType(const AnimalsStruct& bundle, BornMgr* bornMgr, bool haveBornPos);
  // The visitor's component (a crab for 20000, a small animal for 20001), or none (logged).
  NPCBase* InitAnimalsType(const NPC& npc);

  // The visitors are built apart from the cattle: each visitor kind registers how its
  // component is added to a new object.
  using AddVisitorFn = std::function<NPCBase*(platform::GameObject&)>;
  static void RegisterVisitorKind(NPCType kind, AddVisitorFn add);

  std::vector<AnimalsJsonModel>& AnimalsBases() { return animalsBases; }
  const std::map<int, int>& AnimalsGrowTime() const { return animalsGrowTime; }

  std::vector<AnimalsJsonModel> animalsBases;  // the breeding list, in catalogue order
  std::map<int, int> animalsGrowTime;          // id → total growing seconds
};

}  // namespace game
