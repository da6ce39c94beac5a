// Turns a tap on a selectable farm object into its game action: the speed-up panel or the
// collection popup for an animal, the breeding list for a cattle factory, the reward
// requests and offers of pickups, crabs, bubbles and small animals. The camera controller
// makes one when the farm scene starts and hands it every accepted tap with the picked
// object (the object that carries the `SelectItem`).
//
//   clickSelect.ClickSelectItem(item->selectType, item->gameObject());
//
// Main thread only. While it lives it listens on the bus for EVENT_GAME_CLICKANIMAL (the
// tapped animal's transform) and EVENT_GAME_CLICKCattleFactory (the tapped factory object).
#pragma once

#include "core/MessageSystem.h"
#include "farm/select/SelectType.h"
#include "platform/engine/GameObject.h"

namespace game {

class ClickSelect {
 public:
  ClickSelect();
  ~ClickSelect();
  ClickSelect(const ClickSelect&) = delete;
  ClickSelect& operator=(const ClickSelect&) = delete;

  // A tap on `obj`, a selectable object of kind `selectType`; nothing while the pointer is
  // over the user interface.
  void ClickSelectItem(SelectType selectType, platform::GameObject* obj);

  // [the animal's transform (or object)]: a ripe animal opens the collection popup, a growing
  // one the speed-up panel; its land becomes the current one either way.
  void ClickAnimals(const MsgArgs& args);
  // [the factory object]: opens the breeding list.
  void ClickCattleFactory(const MsgArgs& args);

 private:
  // The lock and capacity checks of a tapped factory; on success its land becomes current and
  // EVENT_GAME_CLICKCattleFactory follows.
  void CattleFactoryTap(platform::GameObject* obj);
  // Hides the speed-up panel for the kinds of tap that leave no growing animal selected.
  static void PanelRule(SelectType selectType, platform::GameObject* obj, bool overUi);
};

}  // namespace game
