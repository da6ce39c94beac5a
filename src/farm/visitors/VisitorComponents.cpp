/*
 * Makes the visitors' component types known to the engine, gives the animal factory a maker for
 * each of its two visitor kinds, and starts the crab and car managers in a separate step.
 */
#include "farm/visitors/VisitorComponents.h"

#include "farm/AnimalData.h"
#include "farm/AnimalFactory.h"
#include "farm/visitors/Cars.h"
#include "farm/visitors/Crab.h"
#include "farm/visitors/CrabAI.h"
#include "farm/visitors/CrabManager.h"
#include "farm/visitors/CrabView.h"
#include "farm/visitors/SmallAnimals.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Prefab.h"
#include "session/Utils.h"
#include "ui/UILayer.h"

namespace game {

void RegisterVisitorComponents() {
  CrabAI::Register();
  CrabManager::Register();
  CarAI::Register();
  RedLiBao::Register();
  CarClickAniController::Register();
  CarManager::Register();
  // The name may already be taken by an earlier registration, so the type is added only while it
  // is free.
  if (!platform::ComponentRegistry::Has("CaptureSlider"))
    platform::ComponentRegistry::Register<CaptureSlider>("CaptureSlider");
  NPCNodeAI::Register();
  NPCAnimalMnanger::Register();
  AnimalFactory::RegisterVisitorKind(NPCType::Carb, [](platform::GameObject& obj) -> NPCBase* {
    return obj.AddComponent<Crab>();
  });
  AnimalFactory::RegisterVisitorKind(
      NPCType::SmallAnimal,
      [](platform::GameObject& obj) -> NPCBase* { return obj.AddComponent<SmallAnimal>(); });
}

void StartVisitors() {
  // A manager with no instance is skipped, so the other one still starts.
  if (CrabManager* crabs = CrabManager::Inst()) crabs->Init();
  if (CarManager* cars = CarManager::Inst()) cars->Init();
}

}  // namespace game
