/*
 * Binds GameView at priority 0 and its controller at 1, unless GameView is already registered, so
 * a repeated call adds no duplicates.
 */
#include "ui/hud/HudViews.h"

#include "core/BindResource.h"
#include "ui/UILayer.h"
#include "ui/hud/GameView.h"
#include "ui/hud/GameViewController.h"

namespace game {

void RegisterHudViews() {
  for (const auto& e : BindResourceTable::Entries())
    if (*e.cls.type == typeid(GameView)) return;
  BindResourceTable::Register<GameView>(UIPath::GAMEVIEW, 0);
  BindResourceTable::Register<GameViewController>(UIPath::GAMEVIEW, 1);
}

}  // namespace game
