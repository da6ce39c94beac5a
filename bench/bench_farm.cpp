// One frame of the full farm: the farm scene with every land at its capacity of 10 animals,
// all of them walking between the nodes of their land (growth timers, state machines,
// path-finding agents, growth bars). Goal: under 100 µs of game logic per frame and no heap
// allocation per frame in steady state; "allocs/frame" reports what a frame allocates, and
// the run fails when it is not 0.
#include <benchmark/benchmark.h>

#include <vector>

#include "AllocCounter.h"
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
#include "platform/engine/Clock.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneComponents.h"
#include "platform/nav/NavComponents.h"
#include "startup/ComponentTypes.h"
#include "startup/Global.h"
#include "ui/UiComponentTypes.h"

namespace {

// Keeps every animal walking: once one reaches its node it is sent to the next node of its
// land (the behaviour would otherwise let most of them stand or eat).
class Shuttle : public platform::Component {
 public:
  struct Walker {
    game::AstarAIPro* ai;
    std::vector<platform::Transform*> nodes;
    size_t next = 0;
  };
  std::vector<Walker> walkers;

 protected:
  void Update() override {
    for (auto& w : walkers) {
      if (!w.ai->isMoveComplete && w.ai->target) continue;
      w.next = (w.next + 5) % w.nodes.size();
      w.ai->target = w.nodes[w.next];
      w.ai->isMoveComplete = false;
    }
  }
};

void BM_FarmFrame(benchmark::State& state) {
  platform::Debug::SetConsoleSink(false);
  platform::ManualRealClock real;
  platform::ManualWallClock wall;
  platform::EngineOptions options;
  options.realClock = &real;
  options.wallClock = &wall;
  options.assetsPath = IDLEFARM_SOURCE_ASSETS;
  options.generatedAssetsPath = "-";
  options.persistentDataPath = "/tmp";
  platform::Engine engine(options);
  game::RegisterComponentTypes();
  game::RegisterUiFrameworkComponents();
  game::RegisterFarmComponents();
  game::RegisterFarmBehaviourComponents();
  game::RegisterFarmCameraComponents();
  game::SelectItem::Register();
  platform::RegisterSceneComponents();
  platform::RegisterNavComponents();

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
      d.animalID = 10001 + (id * 10 + i) % 6;
      d.growTime = now - i * 20;
      lands[id].animals.push_back(d);
    }
  }
  platform::SceneManager::LoadScene("Game");
  engine.Frame(0.02f);

  auto* shuttle = platform::GameObject::Create("Shuttle")->AddComponent<Shuttle>();
  int animals = 0;
  for (auto& slot : game::FactoryManager::Inst()->lockItems()) {
    std::vector<platform::Transform*> nodes;
    for (auto& n : slot->nodeMgr()->nodes()) nodes.push_back(n->transform());
    for (auto& fsm : game::FactoryManager::Inst()->animalsObjs[slot->LandID]) {
      auto* ai = fsm->GetComponent<game::AstarAIPro>();
      shuttle->walkers.push_back({ai, nodes, static_cast<size_t>(animals) % nodes.size()});
      ++animals;
    }
  }
  for (int i = 0; i < 300; ++i) engine.Frame(0.02f);  // warm up: paths, lists at their size

  size_t before = alloc_counter::Total();
  int64_t frames = 0;
  for (auto _ : state) {
    engine.Frame(0.02f);
    ++frames;
  }
  size_t allocs = alloc_counter::Total() - before;
  state.counters["allocs/frame"] =
      benchmark::Counter(static_cast<double>(allocs) / static_cast<double>(frames));
  state.counters["animals"] = animals;
  // A frame that allocates breaks the goal, whatever its time: fail the run rather than
  // leave a counter nobody reads (one per animal meant a lookup that is not cached).
  if (allocs != 0) state.SkipWithError("a steady-state farm frame allocated on the heap");
}
BENCHMARK(BM_FarmFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
