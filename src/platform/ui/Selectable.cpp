/*
 * Turns pointer events and the interactable flag into a pressed state and a tint. Whatever changes
 * that state then calls RefreshState, which works the tint out afresh from the current flags, so
 * no earlier tint has to be remembered or undone.
 */
#include "platform/ui/Selectable.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"

namespace platform {

void Selectable::Awake() {
  EnsureRectTransform(*gameObject());
}

void Selectable::OnEnable() {
  RefreshState();
}

void Selectable::OnDisable() {
  // Drops a press still held, so the widget doesn't come back looking pressed when it is enabled
  // again.
  pressed_ = false;
  RefreshState();
}

void Selectable::SetInteractable(bool on) {
  if (interactable_ == on) return;
  interactable_ = on;
  if (!on) pressed_ = false;
  RefreshState();
}

bool Selectable::IsInteractable() const {
  return interactable_ && CanvasGroup::AllowsInteraction(gameObject());
}

Graphic* Selectable::targetGraphic() const {
  if (target_.path().empty()) return gameObject() ? gameObject()->GetComponent<Graphic>() : nullptr;
  return target_.Get(gameObject());
}

void Selectable::RefreshState() {
  if (transition != Transition::ColorTint) return;
  Graphic* g = targetGraphic();
  if (!g) return;
  // Tested before `pressed_`: a press held while a CanvasGroup above withdraws interaction shows
  // the disabled colour.
  if (!IsInteractable())
    g->SetTint(colors.disabledColor);
  else if (pressed_)
    g->SetTint(colors.pressedColor);
  else
    g->SetTint(colors.normalColor);
}

void Selectable::OnPointerDown(PointerEventData&) {
  if (!IsInteractable()) return;
  pressed_ = true;
  RefreshState();
}

void Selectable::OnPointerUp(PointerEventData&) {
  pressed_ = false;
  RefreshState();
}

void Selectable::OnPointerExit(PointerEventData&) {
  if (!pressed_) return;
  pressed_ = false;
  RefreshState();
}

void Button::OnPointerClick(PointerEventData&) {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  onClick.Invoke();
}

}  // namespace platform
