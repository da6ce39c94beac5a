/*
 * Binds the HUD's view and controller once per bind table: a GameView entry already there means
 * both were added, so a repeated call changes nothing.
 */
#include "launch/HudViewBindings.h"

#include "core/BindResource.h"
#include "hud/GameView.h"
#include "hud/GameViewController.h"
#include "ui/UILayer.h"

namespace game {

void RegisterHudViews() {
  for (const auto& e : BindResourceTable::Entries())
    if (*e.cls.type == typeid(GameView)) return;
  BindResourceTable::Register<GameView>(UIPath::GAMEVIEW, BindSlot::View);
  BindResourceTable::Register<GameViewController>(UIPath::GAMEVIEW, BindSlot::Controller);
}

}  // namespace game
