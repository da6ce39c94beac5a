// A small farm on a fresh engine with the game's UI and assets: the population manager, the
// factory manager and land slots built from JSON (each with its node set and born points),
// the game configuration's growth times and a player record with lands.
#pragma once

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/TimeUtil.h"
#include "core/Timer.h"
#include "farm/AnimalsBase.h"
#include "farm/AnimalsMgr.h"
#include "farm/FactoryManager.h"
#include "farm/FarmComponents.h"
#include "farm/GrowSystem.h"
#include "farm/LockItem.h"
#include "farm/behaviour/BehaviourComponents.h"
#include "farm/behaviour/BornMgr.h"
#include "farm/behaviour/FSMBase.h"
#include "farm/behaviour/NodeMgr.h"
#include "farm/camera/CameraComponents.h"
#include "farm/select/SelectType.h"
#include "launch/ComponentTypes.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneComponents.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavComponents.h"
#include "session/SessionHooks.h"
#include "state/Global.h"
#include "ui/UiGameFixture.h"

namespace farm_test {

using nlohmann::json;

inline constexpr int64_t kNow = 1700000000;  // the fixture's wall clock at start

// A test edits Global first (level, lands, saved records), then calls BuildFarm, then Breed for
// newcomers. The lookups through mgr() and factory() go to singletons, so they are of use only
// once a farm or scene has been built.
class FarmTest : public ui_test::UiGameTest {
 protected:
  void SetUp() override {
    UiGameTest::SetUp();
    // The farm is built from JSON that names each component by its type string, so the types are
    // registered before a test can call BuildFarm.
    game::RegisterComponentTypes();
    game::RegisterFarmComponents();
    game::RegisterFarmBehaviourComponents();
    platform::RegisterSceneComponents();
    platform::RegisterNavComponents();
    game::RegisterFarmCameraComponents();
    game::SelectItem::Register();
    game::SessionHooks::Reset();
    auto* g = game::Global::Inst();
    g->gameConfig.cFeedMax = 5;
    // Seconds from birth to ripe. An animal turns Big at half of it: kind 10001 at 30 s, and it
    // can be collected at 60 s.
    g->gameConfig.cGrowTime = {{"10001", 60},  {"10002", 120}, {"10003", 180},
                               {"10004", 240}, {"10005", 300}, {"10006", 360}};
    g->userData.level = 1;
    // Marks the first loading as over, so that ripening plays its sound; a test of the silent
    // restore sets it to false before BuildFarm.
    g->IsInitAnimals = true;
    auto& lands = g->userData.cUserData.gLands;
    lands.clear();
    // The arguments are the land's id, the level that unlocks it and its animal limit.
    lands[0] = game::Land(0, 1, 10);
    lands[1] = game::Land(1, 5, 30);  // carries a larger ani_max than the farm enforces
  }
  void TearDown() override {
    // The hooks are global state: one left behind would still be there for the next test.
    game::SessionHooks::Reset();
    UiGameTest::TearDown();
  }

  static json Named(const std::string& name, json components = json::array(),
                    json children = json::array()) {
    return {{"name", name}, {"components", components}, {"children", children}};
  }
  static json Point(const std::string& name, float x, float z, bool born) {
    json node = Named(name, json::array({json{{"type", "Node"}}}));
    if (born) node["components"][0]["pointType"] = "BornType";
    node["transform"] = {{"pos", {x, 0, z}}};
    return node;
  }
  // Nodes run along the slot's x axis 4 units apart, born points along a parallel row at z = 10.
  // Twelve nodes span x = 0 to 44, and slots stand 100 apart, so the rows of neighbouring lands do
  // not meet.
  static json Slot(int landId, int nodes, int bornPoints) {
    json nodeList = json::array(), bornList = json::array();
    for (int i = 0; i < nodes; ++i)
      nodeList.push_back(Point("p" + std::to_string(i), i * 4.f, 0, false));
    for (int i = 0; i < bornPoints; ++i)
      bornList.push_back(Point("b" + std::to_string(i), i * 4.f, 10, true));
    // The string references are paths to the children built below ("Nodes", "Born",
    // "Ground/Grass"), so a child and its reference must be renamed together.
    json lock = {{"type", "LockItem"},         {"LandID", landId},         {"nodeMgr", "Nodes"},
                 {"bornMgr", "Born"},          {"LandRenderer", "Ground"}, {"LockObj", "Lock"},
                 {"xiaoCaoFx", "Ground/Grass"}};
    json ground =
        Named("Ground", json::array({json{{"type", "GroundRenderer"}, {"look", "Land"}}}),
              json::array({Named("Grass", json::array({json{{"type", "ParticleEffect"}}}))}));
    json factoryModel =
        Named("FactoryAni", json::array({json{{"type", "SpriteRenderer"}, {"sprite", "Factory"}},
                                         json{{"type", "Animator"}}}));
    json slot = Named(
        "Land" + std::to_string(landId), json::array({lock}),
        json::array(
            {ground, Named("Lock"), Named("AniParent", json::array(), json::array({factoryModel})),
             Named("Nodes", json::array({json{{"type", "NodeMgr"}, {"Index", landId}}}), nodeList),
             Named("Born", json::array({json{{"type", "BornMgr"}}}), bornList)}));
    slot["transform"] = {{"pos", {landId * 100.f, 0, 0}}};
    return slot;
  }

  // Builds the farm (two land slots) and runs its first frame, which restores the herd.
  void BuildFarm(int nodesPerLand = 12, int bornPerLand = 3) {
    // The paths start at the FactoryManager node, whose siblings are the slots. Their order gives
    // the index in lockItems(), which the tests take to equal the land id.
    json manager = {{"type", "FactoryManager"},
                    {"selectItems", json::array({"../Land0", "../Land1"})}};
    json farm =
        Named("Farm", json::array(),
              json::array({Named("AnimalsMgr", json::array({json{{"type", "AnimalsMgr"}}})),
                           Slot(0, nodesPerLand, bornPerLand), Slot(1, nodesPerLand, bornPerLand),
                           Named("FactoryManager", json::array({manager}))}));
    root =
        platform::BuildNode(farm, nullptr, platform::SceneManager::GetActiveScene(), "farm-test");
    // Records to be restored must already be in the land lists here; animals added later go
    // through Breed.
    Frames(1);
  }

  void Breed(int32_t landIndex, int32_t kind, int64_t born) {
    auto* slot = factory()->lockItems()[landIndex].get();
    // The population manager works on one land at a time, so both node sets are switched to this
    // slot before the animal is made.
    mgr()->bornMgr = slot->bornMgr();
    mgr()->nodeMgr = slot->nodeMgr();
    game::InitAnimalData d;
    d.animalID = kind;
    d.growTime = born;
    // On null nothing is added to the land's list, so a refused animal leaves no record.
    if (auto* obj = mgr()->InitSingleAnimal(d)) {
      auto* fsm = obj->GetComponent<game::FSMBase>();
      factory()->AddAnimal(slot->LandID, d, fsm);
    }
  }

  static game::AnimalsMgr* mgr() { return game::AnimalsMgr::Inst(); }
  static game::FactoryManager* factory() { return game::FactoryManager::Inst(); }
  static std::vector<game::AnimalsBase*> Animals() {
    return mgr()->gameObject()->GetComponentsInChildren<game::AnimalsBase>();
  }
  static std::list<game::InitAnimalData>& Records(int landId) {
    // This is the live list, and the index operator creates a land that is absent: calling it for
    // an erased land would bring the record back.
    return game::Global::Inst()->userData.cUserData.gLands[landId].animals;
  }
  static game::InitAnimalData Record(int32_t kind, int64_t born) {
    game::InitAnimalData d;
    d.animalID = kind;
    // Despite its name this is the birth stamp, not a duration: now - 45 for kind 10001 means 45 s
    // old with 15 s left.
    d.growTime = born;
    return d;
  }

  // The animal standing on a land's node set, by breeding order.
  static game::AnimalsBase* AnimalOf(const game::InitAnimalData& record) {
    for (auto* a : Animals())
      if (a->initAnimalData() == &record) return a;
    return nullptr;
  }
  static game::AnimalGrowType StageOf(game::AnimalsBase* a) { return a->animalData->growType; }
  // Whether the kind's grown model is the one shown.
  static bool ShowsGrownModel(game::AnimalsBase* a) {
    // Stage and model can differ: a calf bred in play is Big from 30 s but keeps the Born model
    // until ripe, while one restored at 45 s shows Big at once. A missing model also gives false.
    std::string kind = game::AnimalTypeName(a->animalData->animalID);
    auto* big = a->gameObject()->FindChild(kind + "/Big");
    auto* born = a->gameObject()->FindChild(kind + "/Born");
    return big && born && big->activeSelf() && !born->activeSelf();
  }
  // Destroys the farm (as leaving the scene does) and runs the frame that removes it.
  void DestroyFarm() {
    // Only the scene objects go. The records stay in Global, so a following BuildFarm acts as a
    // restart of the game.
    platform::Destroy(root);
    root = nullptr;
    Frames(1);
  }

  platform::GameObject* root = nullptr;
};

}  // namespace farm_test
