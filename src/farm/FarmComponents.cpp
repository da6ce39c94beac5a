/*
 * Registers the farm's component types with the prefab reader. The "FactoryManager" entry doubles
 * as the mark that this has run, so a repeated call returns before registering anything.
 */
#include "farm/FarmComponents.h"

#include "farm/AnimalsMgr.h"
#include "farm/FactoryManager.h"
#include "farm/LockItem.h"
#include "farm/visitors/VisitorComponents.h"
#include "platform/engine/Prefab.h"

namespace game {

void RegisterFarmComponents() {
  using platform::ComponentRegistry;
  if (ComponentRegistry::Has("FactoryManager")) return;
  ComponentRegistry::Register<AnimalsMgr>("AnimalsMgr");
  ComponentRegistry::Register<FactoryManager>("FactoryManager", &FactoryManager::ReadFields);
  LockItem::Register();
  RegisterVisitorComponents();
}

}  // namespace game
