// Binds the main HUD's view and controller classes to "UI/BASE_UI/GameView". The launch calls
// it once, before the start-up's binding scan.
#pragma once

namespace game {

void RegisterHudViews();

}  // namespace game
