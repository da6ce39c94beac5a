/*
 * Gives the visitors their common start-up and two helpers, one for choosing a walk point and one
 * for moving the effect to the canvas.
 */
#include "farm/visitors/NPCBase.h"

#include <algorithm>

#include "farm/behaviour/NodeMgr.h"
#include "farm/select/SelectType.h"
#include "platform/engine/GameObject.h"
#include "platform/nav/NavAgent.h"
#include "ui/UIManager.h"

namespace game {

platform::Transform* TurnPoint(const NodeMgr* nodes, int index) {
  if (!nodes) return nullptr;
  const auto& children = nodes->gameObject()->children();
  if (children.empty()) return nullptr;
  // With five children, index 3 gives child 1; with a single child every index gives that one.
  return children[static_cast<size_t>(index) % std::min<size_t>(2, children.size())]->transform();
}

platform::GameObject* EffectUnderTimeUi(platform::GameObject* visitor) {
  platform::GameObject* fx = visitor->FindChild("Fx");
  if (!fx) return nullptr;
  // Without a canvas or "TimeUI" the effect stays under the visitor and is still returned.
  if (platform::GameObject* canvas = UIManager::Inst()->Canvas())
    if (platform::GameObject* timeUi = canvas->FindChild("TimeUI"))
      fx->transform()->SetParent(timeUi->transform(), false);
  return fx;
}

void NPCBase::Start() {
  mover = platform::Ref<platform::NavAgent>(gameObject()->GetComponent<platform::NavAgent>());
  selectItem = platform::Ref<SelectItem>(gameObject()->GetOrAddComponent<SelectItem>());
  // Comes last because the overrides set the speed and select type on the two references above.
  InitNpc();
}

}  // namespace game
