/*
 * Ties AUpdate to the agent's path search while the component is enabled, and also calls it each
 * frame until isMoveComplete is set.
 */
#include "farm/behaviour/AIBase.h"

#include "platform/engine/GameObject.h"

namespace game {

using SearchHook = platform::Delegate<void()>;

void AIBase::FindAgent() {
  if (!ai) ai = GetComponent<platform::NavAgent>();
}

void AIBase::Listen(bool on) {
  if (on == listening_) return;
  if (on) {
    FindAgent();
    // Leaves listening_ false, so Update tries again on the next frame.
    if (!ai) return;
    ai->onSearchPath += SearchHook::Bind<&AIBase::AUpdate>(this);
  } else if (ai) {
    ai->onSearchPath -= SearchHook::Bind<&AIBase::AUpdate>(this);
  }
  listening_ = on;
}

void AIBase::Awake() {
  FindAgent();
}

void AIBase::OnEnable() {
  isDestroy_ = false;
  Listen(true);
}

void AIBase::OnDisable() {
  Listen(false);
  isDestroy_ = true;
}

void AIBase::Update() {
  if (!listening_) Listen(true);  // the agent was added after this driver
  if (!isMoveComplete) AUpdate();
}

}  // namespace game
