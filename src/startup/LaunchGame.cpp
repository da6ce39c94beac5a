/*
 * Records the build kind in Global; a Release debug build loses the frame-rate display but keeps
 * its log.
 */
#include "startup/LaunchGame.h"

#include "platform/engine/Application.h"
#include "platform/engine/Log.h"
#include "startup/Global.h"

namespace game {

Develop::Develop(DevelopType type) {
  auto* g = Global::Inst();
  if (type == DevelopType::Release) {
    if (!platform::Application::isDebugBuild()) platform::Debug::SetEnabled(false);
    g->ShowFPS = false;
  }
  g->DevolopType = type;
}

}  // namespace game
