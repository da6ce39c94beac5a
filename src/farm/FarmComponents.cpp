#include "farm/FarmComponents.h"

#include "farm/AnimalsMgr.h"
#include "farm/FactoryManager.h"
#include "farm/LockItem.h"
#include "platform/engine/Prefab.h"

namespace game {

void RegisterFarmComponents() {
  using platform::ComponentRegistry;
  if (ComponentRegistry::Has("FactoryManager")) return;
  ComponentRegistry::Register<AnimalsMgr>("AnimalsMgr");
  ComponentRegistry::Register<FactoryManager>("FactoryManager", &FactoryManager::ReadFields);
  LockItem::Register();
}

}  // namespace game
