// Pointer callbacks on one node: one stored callback each for click, press, enter and exit.
// Registering replaces the stored callback of that kind; removing clears it.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Delegate.h"
#include "platform/ui/PointerEvents.h"

namespace game {

// Each OnPointer handler forwards its event to the stored callback of the same kind, and an event
// whose callback is empty is dropped. The four kinds are independent of one another.
class UIEventAction : public platform::Component,
                      public platform::IPointerClickHandler,
                      public platform::IPointerDownHandler,
                      public platform::IPointerEnterHandler,
                      public platform::IPointerExitHandler {
 public:
  using PointerAction = platform::Delegate<void(platform::PointerEventData&)>;

  // The component does its work in the pointer handlers alone, so it opts out of frame hooks.
  UIEventAction() { SetReceivesFrameHooks(false); }
  // Delegating to the default constructor leaves all four callbacks empty and also turns frame
  // hooks off for the copy. Whoever copies the node must register callbacks again.
  UIEventAction(const UIEventAction&) : UIEventAction() {}  // callbacks stay with their object

  // An empty delegate means that nobody listens for this kind.
  PointerAction PointerClickAction;
  PointerAction PointerDownAction;
  PointerAction PointerEnterAction;
  PointerAction PointerExitAction;

  void RegisterClickListener(PointerAction a) { PointerClickAction = std::move(a); }
  // ClickDown means the press, so this fills PointerDownAction and leaves the click callback
  // alone.
  void RegisterClickDownListener(PointerAction a) { PointerDownAction = std::move(a); }
  void RegisterClickEnterListener(PointerAction a) { PointerEnterAction = std::move(a); }
  void RegisterClickExitListener(PointerAction a) { PointerExitAction = std::move(a); }
  void RemoveClickListener() { PointerClickAction = nullptr; }
  void RemoveClickDownListener() { PointerDownAction = nullptr; }
  void RemoveClickEnterListener() { PointerEnterAction = nullptr; }
  void RemoveClickExitListener() { PointerExitAction = nullptr; }

  void OnPointerClick(platform::PointerEventData& e) override {
    // The event is passed on by reference, so the callback works on the caller's own event object.
    if (PointerClickAction) PointerClickAction(e);
  }
  void OnPointerDown(platform::PointerEventData& e) override {
    if (PointerDownAction) PointerDownAction(e);
  }
  void OnPointerEnter(platform::PointerEventData& e) override {
    if (PointerEnterAction) PointerEnterAction(e);
  }
  void OnPointerExit(platform::PointerEventData& e) override {
    if (PointerExitAction) PointerExitAction(e);
  }
};

}  // namespace game
