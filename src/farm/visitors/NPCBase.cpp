#include "farm/visitors/NPCBase.h"

#include "farm/select/SelectType.h"
#include "platform/engine/GameObject.h"
#include "platform/nav/NavAgent.h"

namespace game {

void NPCBase::Start() {
  mover = platform::Ref<platform::NavAgent>(gameObject()->GetComponent<platform::NavAgent>());
  auto* item = gameObject()->GetComponent<SelectItem>();
  selectItem = platform::Ref<SelectItem>(item ? item : gameObject()->AddComponent<SelectItem>());
  InitNpc();
}

}  // namespace game
