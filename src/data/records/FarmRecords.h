// The persisted farm: the land table "Data/Land" (default lands with their starting animals
// and the daily breeding allowance per kind), also kept inside the client player record.
#pragma once

#include <cstdint>
#include <list>
#include <map>

#include "data/records/S2CData.h"

namespace game {

// One animal standing on a land.
struct InitAnimalData : CData {
  int32_t animalID = 0;  // the animal kind (10001 … 10006)
  int64_t growTime = 0;  // birth time, Unix seconds (UTC)

  bool operator==(const InitAnimalData&) const = default;
};
IDLEFARM_JSON_RECORD(InitAnimalData);

struct Land : CData {
  Land() = default;
  Land(int32_t pId, int32_t pUnlockLevel, int32_t pMax)
      : Id(pId), unlockLevel(pUnlockLevel), ani_max(pMax) {}

  int32_t Id = 0;  // land index, the key of the land in `gLands`
  // In breeding order. A list, so that an animal's record keeps its address while others are
  // bred or collected: the animal in the scene points at its own record.
  std::list<InitAnimalData> animals;
  int32_t unlockLevel = 0;
  int32_t ani_max = 0;  // carried, not enforced: every land holds at most 10 animals

  bool operator==(const Land&) const = default;
};
IDLEFARM_JSON_RECORD(Land);

struct SAnimalData : CData {
  std::map<int32_t, Land> gLands;         // land index → land
  std::map<int32_t, int32_t> AnimalLeft;  // animal kind → breeds still allowed today

  bool operator==(const SAnimalData&) const = default;
};
IDLEFARM_JSON_RECORD(SAnimalData);

}  // namespace game
