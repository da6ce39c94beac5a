// The three panels of the account warning and block view: a warning that can be closed, a
// freeze until a time and a bar, the last two ending the application.
#pragma once

#include <string>

#include "data/records/TextMap.h"
#include "platform/engine/Component.h"
#include "platform/ui/Text.h"
#include "ui/UiUtil.h"

namespace game {

class AbnormalBaseItem : public platform::Component {
 public:
  AbnormalBaseItem() { SetReceivesFrameHooks(false); }
  AbnormalBaseItem(const AbnormalBaseItem& o) : platform::Component(o) {
    SetReceivesFrameHooks(false);
  }

  // Finds the title and the button below the panel (through the view's part lookup, the
  // panel being the child `root` of the view), wires the button, then the panel's own parts.
  void InitBase(UiUtil* util, std::string root);
  virtual void InitChild() {}
  virtual void BtnClickFun() {}
  // Fills the panel from the notice's texts.
  virtual void Show1(const TextMap<std::string>& data);
  void ShowView();
  void HideView();

  platform::Ref<platform::Text> titleTex;
  platform::Ref<platform::Text> contentTex;
  UiUtilData* okBtn = nullptr;

 protected:
  platform::Text* FindText(const std::string& path);

  UiUtil* util_ = nullptr;
  std::string root_;
};

// Status 6: the button closes the view.
class AbnormalWarnningItem final : public AbnormalBaseItem {
 public:
  AbnormalWarnningItem() = default;
  AbnormalWarnningItem(const AbnormalWarnningItem& o) : AbnormalBaseItem(o) {}
  void InitChild() override;
  void BtnClickFun() override;
};

// Status 7: frozen until "freezeTime"; the button quits.
class AbnormalTimeItem final : public AbnormalBaseItem {
 public:
  AbnormalTimeItem() = default;
  AbnormalTimeItem(const AbnormalTimeItem& o) : AbnormalBaseItem(o) {}
  void InitChild() override;
  void BtnClickFun() override;
  void Show1(const TextMap<std::string>& data) override;

  platform::Ref<platform::Text> resetTimeTex;
  platform::Ref<platform::Text> wranningTex;
};

// Statuses 8 and 9: barred; the button quits.
class AbnormalItem final : public AbnormalBaseItem {
 public:
  AbnormalItem() = default;
  AbnormalItem(const AbnormalItem& o) : AbnormalBaseItem(o) {}
  void InitChild() override;
  void BtnClickFun() override;
};

// A local date and time as "2026/3/5 7:04:09"; the freeze end as the player reads it.
std::string DefaultDateTimeText(std::string_view stamp);

}  // namespace game
