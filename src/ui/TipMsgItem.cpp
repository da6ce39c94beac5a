/*
 * Plays one tip: SetMsg resets position, alpha and text, starts the rise, and calls `done` when
 * the tween completes.
 */
#include "ui/TipMsgItem.h"

#include "platform/engine/GameObject.h"
#include "platform/tween/Tweens.h"
#include "ui/UiSpace.h"

namespace game {

// Looks up only what is still empty, so both Awake and SetMsg can call it in either order.
void TipMsgItem::FindParts() {
  if (!_tipTex) _tipTex = gameObject()->FindChildComponent<platform::Text>("TipText");
  if (!_group) _group = gameObject()->GetComponent<platform::CanvasGroup>();
}

void TipMsgItem::SetMsg(const std::string& text, std::function<void()> done) {
  FindParts();
  platform::Transform* t = transform();
  platform::Vector3 origin = UiSpace::Origin();
  // A reused tip was left transparent by its last run, so position and alpha are restored before
  // each rise.
  t->SetPosition(origin);
  if (_group) _group->SetAlpha(1);
  if (_tipTex) _tipTex->SetText(text);
  platform::Ref<TipMsgItem> self(this);
  platform::Tweens::DOMove(t, origin + platform::Vector3{0, UiSpace::Unit(), 0}, fadeTime)
      .OnComplete([self, origin, done = std::move(done)] {
        // The tip may be destroyed while the tween runs; `done` is then not called.
        if (!self) return;
        self->transform()->SetPosition(origin);
        if (self->_group) self->_group->SetAlpha(0);
        if (done) done();
      });
}

}  // namespace game
