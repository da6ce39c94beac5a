// On/off switches, alone or in a group where at most one is on.
#pragma once

#include <vector>

#include "platform/ui/Selectable.h"

namespace platform {

class Toggle;

// Keeps at most one of its toggles on; with `allowSwitchOff` false the one that is on cannot
// be switched off by a click.
class ToggleGroup : public Component {
 public:
  ToggleGroup() { SetReceivesFrameHooks(false); }
  ToggleGroup(const ToggleGroup& o) : ToggleGroup() { allowSwitchOff = o.allowSwitchOff; }
  bool allowSwitchOff = false;

  bool AnyTogglesOn() const;
  std::vector<Toggle*> ActiveToggles() const;
  void SetAllTogglesOff();

 private:
  friend class Toggle;
  void Register(Toggle* t);
  void Unregister(Toggle* t);
  void TurnedOn(Toggle* t);
  std::vector<Toggle*> toggles_;
};

class Toggle : public Selectable, public IPointerClickHandler {
 public:
  UiEvent<void(bool)> onValueChanged;

  bool isOn() const { return isOn_; }
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);

  // The checkmark: shown (tint alpha 1) while on, hidden (alpha 0) while off.
  Graphic* graphic() const { return graphic_.Get(gameObject()); }
  void SetGraphic(Graphic* g);
  void SetGraphicPath(std::string path);
  ToggleGroup* group() const { return group_.Get(gameObject()); }
  void SetGroup(ToggleGroup* g);
  void SetGroupPath(std::string path);

  void OnPointerClick(PointerEventData& e) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Set(bool on, bool notify);
  void ShowGraphic();
  bool isOn_ = false;
  NodeRef<Graphic> graphic_;
  NodeRef<ToggleGroup> group_;
  Ref<ToggleGroup> registered_;
};

}  // namespace platform
