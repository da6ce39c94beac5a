/*
 * Creates cattle and visitors in the scene from their records. For cattle it checks that the
 * current land has room, instantiates the shared parent object, derives the run-time record from
 * the birth stamp and lets the factory add the kind's component. Visitors bring their own born
 * points and nodes, so they neither use the current land nor count against its capacity.
 */
#include "farm/AnimalsMgr.h"

#include "core/LoadManager.h"
#include "core/TimeUtil.h"
#include "farm/AnimalsBase.h"
#include "farm/behaviour/AIBase.h"
#include "farm/behaviour/BornMgr.h"
#include "farm/behaviour/FSMBase.h"
#include "farm/behaviour/NodeMgr.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "ui/GameViewTool.h"
#include "ui/TipMsg.h"

namespace game {

void AnimalsMgr::Awake() {
  MonoSingleton<AnimalsMgr>::Awake();
  SetInst(this);
  animalFactory.InitAnimals();
}

platform::GameObject* AnimalsMgr::InitSingleAnimal(InitAnimalData& d) {
  NodeMgr* nodes = nodeMgr.get();
  BornMgr* born = bornMgr.get();
  platform::Transform* bornPoint = born ? born->GetBornPoint() : nullptr;
  // These tests precede the instantiation, so a refused animal leaves no object behind and the
  // land's count unchanged.
  if (!nodes || nodes->animalsNum >= nodes->animalsTotalNum || !bornPoint) {
    GameViewTool::Inst()->ShowTip(TipMsg::NOT_Generator);
    return nullptr;
  }
  platform::GameObject* obj =
      LoadManager::Inst()->LoadTemplateAndInstantiate(kAnimalParent, transform());
  if (!obj) {
    platform::Debug::LogError(std::string("无法加载: ") + kAnimalParent);
    return nullptr;
  }
  // The type must be set before the factory runs, because AnimalsBase::Init reads it to decide
  // whether to stand the animal on its node.
  if (auto* fsm = obj->GetComponent<FSMBase>()) fsm->characterType = CharacterType::Animals;
  auto data =
      SetAnimalData(d.animalID, d.growTime, animalFactory.GetAnimalTotalTime(d.animalID), true);
  // The parent is filled in before the factory call, since InitAnimals loads the model under it.
  data->parent = obj;
  AnimalsStruct bundle{obj, data, bornPoint->position()};
  AnimalsBase* animal = animalFactory.InitAnimalsType(bundle, born, true);
  // The animal keeps the address of the caller's record, not a copy. FactoryManager::AddAnimal
  // later points it at the stored one for a newly bred animal.
  if (animal) animal->SetInitAnimalData(&d);
  nodes->CalculationAnimalNum("+");
  return obj;
}

platform::GameObject* AnimalsMgr::InitHaveAnimalsFun(InitAnimalData& d) {
  return InitSingleAnimal(d);
}

NPCBase* AnimalsMgr::InitSingleAnimal(const std::string& path, NPC& npc) {
  if (!npc.bornMgr || !npc.nodeMgr) return nullptr;
  auto& bornChildren = npc.bornMgr->gameObject()->children();
  auto& nodeChildren = npc.nodeMgr->gameObject()->children();
  if (bornChildren.empty() || nodeChildren.empty()) return nullptr;
  platform::Transform* spawn = bornChildren.front()->transform();
  platform::Transform* first = nodeChildren.front()->transform();
  platform::GameObject* obj = LoadManager::Inst()->LoadTemplateAndInstantiate(path, transform());
  if (!obj) {
    platform::Debug::LogError("无法加载: " + path);
    return nullptr;
  }
  obj->transform()->SetPosition(spawn->position());
  obj->transform()->SetRotation(spawn->rotation());
  if (auto* ai = obj->GetComponent<AIBase>()) {
    // The first node is handed over before Init, so it is already in place when the driver starts.
    ai->target = first;
    ai->Init(npc.nodeMgr);
  }
  npc.bornPos = spawn->position();
  // The factory adds the visitor's component to this object and refuses a bundle without one.
  npc.NPCObj = obj;
  return animalFactory.InitAnimalsType(npc);
}

std::shared_ptr<AnimalData> AnimalsMgr::SetAnimalData(int ID, int64_t growTime, int totalTime,
                                                      bool needGrow) {
  auto data = std::make_shared<AnimalData>();
  data->animalID = ID;
  data->animalType = static_cast<AnimalType>(ID);
  // A birth stamp ahead of the clock (the clock was set back) is a newborn, not an animal
  // that has grown for the difference.
  data->growTime = growTime > TimeUtil::GetTimeStamp() ? 0.f : TimeUtil::GetGrowTime(growTime);
  data->growTotalTime = static_cast<float>(totalTime);
  // With a total of 600 seconds, an age of 300 starts as Big and 299 as BORN; needGrow false gives
  // Big at any age. Ripeness is not decided here, even when the age exceeds the total.
  data->growType = (data->growTime >= data->growTotalTime * 0.5f || !needGrow)
                       ? AnimalGrowType::Big
                       : AnimalGrowType::BORN;
  return data;
}

}  // namespace game
