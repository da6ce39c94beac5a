/*
 * Builds a fully populated farm and keeps its animals moving. Player state is written into Global
 * first, then the scene is loaded and one frame is run, and only then are the animals collected
 * from FactoryManager. A helper component receives them with their land's nodes and hands out a
 * new target whenever one arrives. Component types have to be registered before the load.
 */
#include "FullFarm.h"

#include <vector>

#include "core/TimeUtil.h"
#include "farm/AnimalsBase.h"
#include "farm/AnimalsMgr.h"
#include "farm/FactoryManager.h"
#include "farm/FarmComponents.h"
#include "farm/LockItem.h"
#include "farm/behaviour/AstarAIPro.h"
#include "farm/behaviour/BehaviourComponents.h"
#include "farm/behaviour/BornMgr.h"
#include "farm/behaviour/FSMBase.h"
#include "farm/behaviour/NodeMgr.h"
#include "farm/camera/CameraComponents.h"
#include "farm/select/SelectType.h"
#include "launch/ComponentTypes.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneComponents.h"
#include "platform/nav/NavComponents.h"
#include "state/Global.h"
#include "ui/UiComponentTypes.h"

namespace bench {
namespace {

// Keeps every animal walking: once one reaches its node it is sent to the next node of its
// land (the behaviour would otherwise let most of them stand or eat).
class Shuttle : public platform::Component {
 public:
  // The pointers are not owned, so the scene's objects must outlive the walker. nodes must not be
  // empty, as its size is a divisor.
  struct Walker {
    game::AstarAIPro* ai;
    std::vector<platform::Transform*> nodes;
    size_t next = 0;
  };
  std::vector<Walker> walkers;

 protected:
  void Update() override {
    for (auto& w : walkers) {
      // A walker without a target counts as arrived, which is how it gets its first one.
      if (!w.ai->isMoveComplete && w.ai->target) continue;
      // Strides by 5 and wraps: with 12 nodes, index 0 leads to 5, 10, then 3.
      w.next = (w.next + 5) % w.nodes.size();
      w.ai->target = w.nodes[w.next];
      w.ai->isMoveComplete = false;
    }
  }
};

}  // namespace

void RegisterGameTypes() {
  game::RegisterComponentTypes();
  game::RegisterUiFrameworkComponents();
  game::RegisterFarmComponents();
  game::RegisterFarmBehaviourComponents();
  game::RegisterFarmCameraComponents();
  game::SelectItem::Register();
  platform::RegisterSceneComponents();
  platform::RegisterNavComponents();
}

int LoadFullFarm() {
  auto* global = game::Global::Inst();
  global->gameConfig.cFeedMax = 10;
  global->gameConfig.cGrowTime = {{"10001", 600},  {"10002", 900},  {"10003", 1200},
                                  {"10004", 1500}, {"10005", 1800}, {"10006", 2400}};
  global->userData.level = 10;
  global->IsInitAnimals = true;
  auto& lands = global->userData.cUserData.gLands;
  lands.clear();
  const int64_t now = game::TimeUtil::GetTimeStamp();
  for (int id = 0; id < 3; ++id) {
    lands[id] = game::Land(id, 1, 10);
    for (int i = 0; i < 10; ++i) {
      game::InitAnimalData d;
      // The remainder keeps IDs within the six keys of cGrowTime: land 0 starts at 10001, land 1
      // at 10005 (10 % 6 = 4).
      d.animalID = 10001 + (id * 10 + i) % 6;
      d.growTime = now - i * 20;
      lands[id].animals.push_back(d);
    }
  }
  platform::SceneManager::LoadScene("Game");
  platform::Engine::Current()->Frame(0.02f);

  auto* shuttle = platform::GameObject::Create("Shuttle")->AddComponent<Shuttle>();
  int animals = 0;
  for (auto& slot : game::FactoryManager::Inst()->lockItems()) {
    std::vector<platform::Transform*> nodes;
    for (auto& n : slot->nodeMgr()->nodes()) nodes.push_back(n->transform());
    for (auto& fsm : game::FactoryManager::Inst()->animalsObjs[slot->LandID]) {
      auto* ai = fsm->GetComponent<game::AstarAIPro>();
      // The running count staggers the starting indices across lands. With 12 nodes, animal 13
      // starts at index 1, so its first assigned target is node 6.
      shuttle->walkers.push_back({ai, nodes, static_cast<size_t>(animals) % nodes.size()});
      ++animals;
    }
  }
  return animals;
}

}  // namespace bench
