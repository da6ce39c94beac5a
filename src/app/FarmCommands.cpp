/*
 * Reads the farm's live objects and turns them into JSON for the driver, without changing them.
 * Farm walks the land slots and gathers each one's animals, Visitors does the same for the crab,
 * its bubbles and the cars, and both use Place for positions. StageOf looks up a single animal for
 * the "stage" condition, which "until" tests between frames. Objects are looked up anew on each
 * call, so nothing is held while frames run.
 */
#include "app/FarmCommands.h"

#include <nlohmann/json.hpp>
#include <string>

#include "farm/AnimalsBase.h"
#include "farm/FactoryManager.h"
#include "farm/GrowSystem.h"
#include "farm/LockItem.h"
#include "farm/behaviour/AstarAIPro.h"
#include "farm/behaviour/FSMBase.h"
#include "farm/behaviour/MoveTarget.h"
#include "farm/behaviour/NodeMgr.h"
#include "farm/visitors/Cars.h"
#include "farm/visitors/Crab.h"
#include "farm/visitors/CrabManager.h"
#include "platform//engine/Camera.h"
#include "platform/engine/Collider.h"
#include "platform/engine/Transform.h"

namespace app {

using nlohmann::ordered_json;

namespace {

// These words are also what a user types in "until stage", where they are compared exactly, upper
// and lower case included. Changing one changes the command.
const char* StageName(game::AnimalGrowType t) {
  switch (t) {
    case game::AnimalGrowType::BORN:
      return "BORN";
    case game::AnimalGrowType::Big:
      return "Big";
    case game::AnimalGrowType::TakeAway:
      return "TakeAway";
  }
  return "?";
}

// A missing machine, one without a current state and any state not listed here all give "None".
const char* StateName(const game::FSMBase* fsm) {
  if (!fsm || !fsm->currentState) return "None";
  switch (fsm->currentState->StateID()) {
    case game::FSMStateID::Standing:
      return "Standing";
    case game::FSMStateID::Patrolling:
      return "Patrolling";
    case game::FSMStateID::Eating:
      return "Eating";
    default:
      return "None";
  }
}

// Where a scene object is, on the ground and on screen.
ordered_json Place(const platform::Transform* t) {
  ordered_json j;
  // Height is left out: x and z give the place on the ground.
  const platform::Vector3 p = t->position();
  j["x"] = p.x;
  j["z"] = p.z;
  // Without a main camera the "screen" member is missing altogether, so a reader has to check for
  // it before tapping there.
  if (platform::Camera* cam = platform::Camera::main()) {
    const platform::Vector3 s = cam->WorldToScreenPoint(p);
    j["screen"] = {s.x, s.y};
  }
  return j;
}

// Accepts an animal whose data or growth system isn't there: kind, times and birth then fall back
// to 0 and the stage to "?", so one such animal doesn't spoil the whole listing.
ordered_json Describe(game::AnimalsBase& a) {
  ordered_json j;
  const auto& data = a.animalData;
  j["kind"] = data ? data->animalID : 0;
  j["stage"] = data ? StageName(data->growType) : "?";
  game::GrowSystem* grow = a.growSystem();
  const float total = data ? data->growTotalTime : 0;
  const float remaining = grow ? grow->RemainingTime() : 0;
  j["total"] = total;
  j["remaining"] = remaining;
  // Derived, not stored: a total of 600 with 450 remaining gives an age of 150. Without a growth
  // system the remaining time is 0, so the age equals the total.
  j["age"] = total - remaining;
  j["birth"] = a.initAnimalData() ? a.initAnimalData()->growTime : 0;
  j["state"] = StateName(a.fsm.get());
  // Merges the position members into this object, next to the others, instead of nesting them.
  j.update(Place(a.transform()));
  return j;
}

// The hierarchy path of an object, as "tap NODE" takes it.
std::string PathOf(const platform::GameObject* g) {
  std::string p = g->name();
  for (auto* q = g->parent(); q; q = q->parent()) p = q->name() + "/" + p;
  return p;
}

// The animals living on land `landId`, in the order they joined it.
ordered_json AnimalsOf(game::FactoryManager& factory, int landId) {
  // A land without an entry gives an empty list, not an error. find is used because operator[]
  // would add the entry to the game's own map.
  ordered_json list = ordered_json::array();
  auto it = factory.animalsObjs.find(landId);
  if (it == factory.animalsObjs.end()) return list;
  for (auto& fsm : it->second) {
    if (!fsm) continue;
    if (auto* a = fsm->GetComponent<game::AnimalsBase>()) list.push_back(Describe(*a));
  }
  return list;
}

// Refuses when there is no farm scene, so the caller can tell that from a farm without lands,
// which gives an empty array.
ordered_json Farm() {
  game::FactoryManager* factory = game::FactoryManager::Inst();
  if (!factory) throw DriverError("farm: the farm scene is not there");
  ordered_json lands = ordered_json::array();
  for (auto& slot : factory->lockItems()) {
    if (!slot) continue;
    ordered_json land;
    land["id"] = slot->LandID;
    land["lockLevel"] = slot->lockLevel;
    land["unlocked"] = slot->isUnlocked();
    // The node manager's own number, not the length of the "animals" list below, so the two can be
    // compared.
    land["count"] = slot->nodeMgr() ? slot->nodeMgr()->animalsNum : 0;
    // Present only when the slot has this child; the path can be passed to "tap" as it is.
    if (platform::GameObject* f = slot->gameObject()->FindChild(game::LockItem::kFactoryPath))
      land["factory"] = PathOf(f);
    land["animals"] = AnimalsOf(*factory, slot->LandID);
    lands.push_back(land);
  }
  return lands;
}

// The stage of animal `index` on land `landId`, or "" when there is no such animal.
std::string StageOf(int landId, size_t index) {
  // Returns an empty string where Farm would throw. The wait may start before the farm scene or
  // the animal is there, and a throw would end it at the first test.
  game::FactoryManager* factory = game::FactoryManager::Inst();
  if (!factory) return {};
  auto it = factory->animalsObjs.find(landId);
  if (it == factory->animalsObjs.end()) return {};
  size_t n = 0;
  for (auto& fsm : it->second) {
    if (!fsm) continue;
    auto* a = fsm->GetComponent<game::AnimalsBase>();
    if (!a || !a->animalData) continue;
    // Counts from 0 and only animals with data; skipped entries don't use up a number. With an
    // empty entry followed by animals A and B, index 1 is B.
    if (n++ == index) return StageName(a->animalData->growType);
  }
  return {};
}

ordered_json Visitors() {
  // "crab" and "bubbles" are left out when their manager is missing, while "cars" is always there,
  // if need be as an empty array.
  ordered_json out = ordered_json::object();
  if (game::CrabManager* crabs = game::CrabManager::Inst()) {
    if (game::Crab* crab = crabs->crab()) {
      ordered_json c = Place(crab->transform());
      c["bubbling"] = crab->isPaoPao();
      // A crab scaled to zero width is still an active object, so visibility is read from its
      // scale.
      c["visible"] = crab->transform()->localScale().x != 0;
      auto* collider = crab->GetComponent<platform::BoxCollider>();
      c["takesTaps"] = collider && collider->enabled();
      out["crab"] = c;
    }
    int bubbles = 0;
    // Looks at direct children only. Those switched off are not counted, nor are those without a
    // MoveTarget.
    for (const auto& child : crabs->gameObject()->children())
      if (child->activeSelf() && child->GetComponent<game::MoveTarget>()) ++bubbles;
    out["bubbles"] = bubbles;
  }
  ordered_json cars = ordered_json::array();
  if (game::CarManager* manager = game::CarManager::Inst())
    for (auto* car :
         manager->gameObject()->GetComponentsInChildren<game::CarClickAniController>()) {
      ordered_json c = Place(car->transform());
      c["name"] = car->gameObject()->name();
      c["gift"] = car->giftShown();
      cars.push_back(c);
    }
  out["cars"] = cars;
  return out;
}

}  // namespace

void AddFarmCommands(Driver& driver) {
  driver.Add("farm", "farm  (the lands and their animals)",
             [](const Driver::Args&, ordered_json& out) { out["lands"] = Farm(); });
  driver.Add("visitors", "visitors  (the crab, its bubbles in flight, the cars)",
             [](const Driver::Args&, ordered_json& out) { out["visitors"] = Visitors(); });
  // until stage LAND INDEX STAGE [TIMEOUT]
  driver.AddCondition("stage", 3, [](const Driver::Args& a) -> std::function<bool()> {
    // The numbers are converted once, when the wait is set up, so a bad word is refused before any
    // frame runs.
    int land = WholeArg(a[0], "LAND");
    int index = WholeArg(a[1], "INDEX");
    std::string stage = a[2];
    return [land, index, stage] { return StageOf(land, static_cast<size_t>(index)) == stage; };
  });
}

}  // namespace app
