// The farm's animal kinds and the run-time record of one animal in the scene, with the small
// argument bundles the population manager passes around. Records that persist the herd
// (InitAnimalData, Land, SAnimalData) live in data/records/FarmRecords.h.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"

namespace game {

class BornMgr;
class NodeMgr;

// A cattle kind. The member name is also the resource name of the kind's model and icon.
enum class AnimalType : int32_t {
  n_YellowCattle = 10001,
  n_CyanCattle = 10002,
  n_BlackCattle = 10003,
  n_Cows = 10004,
  n_RedCattle = 10005,
  n_Taurus = 10006,
  AnimalsCount = 10007,  // end marker, no animal
};

// Mover speeds per kind (and for the visitors).
enum class AnimalsSpeed : int32_t {
  Cattle = 3,
  Cows = 5,
  BlackCattle = 7,
  RedCattle = 9,
  CyanCattle = 10,
  Taurus = 11,
  Crab = 20,
  SmallAnimal = 21,
};

// Every farm animal is `Animals`; `NPC` grows not, eats not and does not snap to its node.
enum class CharacterType : int32_t { Animals = 0, NPC = 1 };

// Growth stage: calf, grown, ready to be collected.
enum class AnimalGrowType : int32_t { BORN = 0, Big = 1, TakeAway = 2 };

// Visitor kinds (crabs, small animals).
enum class NPCType : int32_t { Carb = 20000, SmallAnimal = 20001 };

// Whether `id` is one of the six cattle kinds.
bool IsCattleKind(int32_t id);
// The kind's member name ("n_Cows"), the resource name of its model and icon; empty for
// any other id.
std::string AnimalTypeName(int32_t id);
// The display name ("祥瑞奶牛"); "牛" for an id that is not a cattle kind.
std::string AnimalDisplayName(int32_t id);
// The kind's mover speed; 0 for an id that is not a cattle kind.
float AnimalSpeedOf(int32_t id);
// The coupon value shown in the breeding list: id × 500 − 4999000 (display only).
int32_t AnimalShownValue(int32_t id);

// The run-time record of one animal in the scene; never persisted. Made by
// AnimalsMgr::SetAnimalData and shared by the animal, its state machine and its growth.
struct AnimalData {
  int32_t animalID = 0;
  AnimalType animalType = AnimalType::n_YellowCattle;
  float growTotalTime = 0;  // seconds: the kind's total growing time
  float growTime = 0;       // seconds: the animal's age when it was put into the scene
  AnimalGrowType growType = AnimalGrowType::BORN;
  platform::Ref<platform::GameObject> parent;  // the animal's root; its model goes below
};

// One row of the breeding list.
struct AnimalsJsonModel {
  // Sets the id, the breeds left today (from the player record, see AnimalFactory) and the
  // display name.
  AnimalsJsonModel(int32_t id, std::string name);

  int32_t animalID = 0;
  std::string animalName;
  // Breeds still allowed today: a working copy of the player record's `AnimalLeft[id]`;
  // whoever changes it writes it back.
  int32_t animalMax = 0;
};

// What the population manager hands the kind factory for one new cattle.
struct AnimalsStruct {
  platform::GameObject* animal = nullptr;
  std::shared_ptr<AnimalData> animalData;
  platform::Vector3 bornPos;
};

// What the population manager needs for one visitor.
struct NPC {
  NPCType animalType = NPCType::Carb;
  platform::GameObject* NPCObj = nullptr;
  platform::Vector3 bornPos;
  int32_t animalID = 0;
  BornMgr* bornMgr = nullptr;
  NodeMgr* nodeMgr = nullptr;
};

}  // namespace game
