// Widgets the player presses. `Selectable` holds what they share: the interactable flag
// (together with the CanvasGroups above), the pressed state and an optional colour tint of a
// target graphic (through the graphic's tint, so game colours stay). `Button` raises
// `onClick` on a click while interactable.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/NodeRef.h"
#include "platform/ui/PointerEvents.h"

namespace platform {

struct ColorBlock {
  Color normalColor{1, 1, 1, 1};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
};

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
 public:
  enum class Transition { None, ColorTint };

  Selectable() { SetReceivesFrameHooks(false); }
  Selectable(const Selectable&) = default;

  bool interactable() const { return interactable_; }
  void SetInteractable(bool on);
  // Interactable here and allowed by every CanvasGroup above.
  bool IsInteractable() const;
  bool isPressed() const { return pressed_; }

  Transition transition = Transition::ColorTint;
  ColorBlock colors;
  // The graphic tinted by the transition; the graphic on this node unless set.
  Graphic* targetGraphic() const;
  void SetTargetGraphic(Graphic* g) { target_.Set(gameObject(), g); }
  void SetTargetGraphicPath(std::string path) { target_.SetPath(std::move(path)); }

  // Re-applies the tint for the current state (CanvasGroups call it when they change).
  void RefreshState();

  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;
  void OnPointerEnter(PointerEventData&) override {}
  void OnPointerExit(PointerEventData& e) override;
  void OnSelect(PointerEventData&) override {}
  void OnDeselect(PointerEventData&) override {}

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  bool interactable_ = true;
  bool pressed_ = false;
  NodeRef<Graphic> target_;
};

class Button : public Selectable, public IPointerClickHandler {
 public:
  UiEvent<void()> onClick;
  void OnPointerClick(PointerEventData& e) override;
};

}  // namespace platform
