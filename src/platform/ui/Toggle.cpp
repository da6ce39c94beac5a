/*
 * Switches that show or hide a checkmark and, within a group, turn each other off. A toggle
 * belongs to its group's list only while enabled; `registered_` remembers which group it joined,
 * while `group_` says which one it is meant to join. Set is the common path for changes: it stores
 * the state, lets the group switch the others off, updates the checkmark and then notifies.
 */
#include "platform/ui/Toggle.h"

#include <algorithm>

#include "platform/engine/GameObject.h"

namespace platform {

// ---- ToggleGroup ----------------------------------------------------------------------------

void ToggleGroup::Register(Toggle* t) {
  if (std::find(toggles_.begin(), toggles_.end(), t) == toggles_.end()) toggles_.push_back(t);
}

void ToggleGroup::Unregister(Toggle* t) {
  std::erase(toggles_, t);
}

void ToggleGroup::TurnedOn(Toggle* on) {
  // Works on a copy because SetIsOn runs listeners, and these may enable or disable toggles and so
  // change `toggles_` during the loop.
  auto copy = toggles_;
  for (Toggle* t : copy)
    if (t != on && t->isOn()) t->SetIsOn(false);
}

bool ToggleGroup::AnyTogglesOn() const {
  return std::any_of(toggles_.begin(), toggles_.end(), [](Toggle* t) { return t->isOn(); });
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
  std::vector<Toggle*> on;
  for (Toggle* t : toggles_)
    if (t->isOn()) on.push_back(t);
  return on;
}

void ToggleGroup::SetAllTogglesOff() {
  auto copy = toggles_;
  // Ignores `allowSwitchOff`, which is checked only for clicks.
  for (Toggle* t : copy) t->SetIsOn(false);
}

// ---- Toggle ---------------------------------------------------------------------------------

void Toggle::OnEnable() {
  Selectable::OnEnable();
  if (ToggleGroup* g = group()) {
    g->Register(this);
    registered_ = g;
    // A toggle that arrives already on wins over those on in the group.
    if (isOn_) g->TurnedOn(this);
  }
  ShowGraphic();
}

void Toggle::OnDisable() {
  // Uses the group actually joined, since `group_` may have been given another path since.
  if (ToggleGroup* g = registered_.get()) g->Unregister(this);
  registered_ = nullptr;
  Selectable::OnDisable();
}

void Toggle::SetGraphic(Graphic* g) {
  graphic_.Set(gameObject(), g);
  ShowGraphic();
}

void Toggle::SetGraphicPath(std::string path) {
  graphic_.SetPath(std::move(path));
}

void Toggle::SetGroup(ToggleGroup* g) {
  if (ToggleGroup* old = registered_.get()) old->Unregister(this);
  registered_ = nullptr;
  group_.Set(gameObject(), g);
  // A disabled toggle only records the group here; OnEnable joins it later.
  if (g && isActiveAndEnabled()) {
    g->Register(this);
    registered_ = g;
    if (isOn_) g->TurnedOn(this);
  }
}

void Toggle::SetGroupPath(std::string path) {
  group_.SetPath(std::move(path));
}

void Toggle::SetIsOn(bool on) {
  Set(on, true);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
  Set(on, false);
}

void Toggle::Set(bool on, bool notify) {
  if (on == isOn_) return;
  isOn_ = on;
  if (on)
    if (ToggleGroup* g = registered_.get()) g->TurnedOn(this);
  ShowGraphic();
  if (notify) onValueChanged.Invoke(on);
}

void Toggle::ShowGraphic() {
  if (Graphic* g = graphic()) {
    Color t = g->tint();
    t.a = isOn_ ? 1.f : 0.f;
    g->SetTint(t);
  }
}

void Toggle::OnPointerClick(PointerEventData&) {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  ToggleGroup* g = registered_.get();
  // The toggle that is on can then be replaced only by clicking another.
  if (isOn_ && g && !g->allowSwitchOff) return;
  SetIsOn(!isOn_);
}

}  // namespace platform
