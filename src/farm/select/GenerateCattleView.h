// The breeding list ("UI/MIDDLE_UI/GenerateCattleView"): one row per cattle kind of the
// catalogue, each with its icon, name, breeds left today, growing time and shown value, and a
// button that breeds a calf of that kind on the land of the last factory tap. The list stays
// open after breeding; its close button hides it.
//
//   GenerateCattleView         the view: finds the list, fills it, wires the close button
//   GenerateCattle             the list component on "parent/Scroll View": makes the rows
//   GenerateCattleItem         one row: its texts, its button, its allowance and free gifts
#pragma once

#include <cstdint>
#include <vector>

#include "farm/AnimalData.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "ui/ViewBase.h"

namespace platform {
class Button;
class Image;
class Text;
}  // namespace platform

namespace game {

class GenerateCattleItem final : public platform::Component {
 public:
  // Seconds a row stays locked after a tap.
  static constexpr float kLockSeconds = 0.3f;

  GenerateCattleItem() = default;
  GenerateCattleItem(const GenerateCattleItem&) = delete;

  // Finds the row's parts ("icon", "description_diban/description", "left", "time",
  // "maxValue", "button"), shows the kind and wires the button.
  void Init(AnimalsJsonModel* model);
  // Redraws the breeds left and the button's state from the catalogue row.
  void Refresh();
  // The button: breeds one calf of the row's kind on the current land.
  void Breed();

  AnimalsJsonModel* animalsJsonModel = nullptr;  // the catalogue's row (breeds left today)
  platform::Ref<platform::Button> button;
  platform::Ref<platform::Image> sourceImage;
  platform::Ref<platform::Text> descriptionText;
  platform::Ref<platform::Text> leftText;
  platform::Ref<platform::Text> timeText;
  platform::Ref<platform::Text> maxValueText;
  bool isRed = true;      // the next free gift is a red envelope (else diamonds)
  int32_t farmTimes = 0;  // breeds since the last free gift
  bool canClick = false;  // true while the row is locked after a tap

 private:
  void FreeGift();
  platform::Routine Unlock();
};

class GenerateCattle final : public platform::Component {
 public:
  GenerateCattle() { SetReceivesFrameHooks(false); }
  GenerateCattle(const GenerateCattle&) = delete;

  // Makes one row per catalogue row from the template "Viewport/Content/Item" (replacing the
  // rows of an earlier fill); nothing without a farm.
  void Init();
  // Redraws every row.
  void Refresh();

  std::vector<platform::Ref<GenerateCattleItem>> items;

 private:
  const void* _catalogue = nullptr;  // the catalogue the rows were made from
};

class GenerateCattleView final : public ViewBase {
 public:
  GenerateCattleView() = default;
  GenerateCattleView(const GenerateCattleView& o) : ViewBase(o) {}

  // Rebuilds the rows when the farm's catalogue changed since the last fill, else redraws.
  void Show() override;
  void Close();

  GenerateCattle* list() const { return _list.get(); }

 protected:
  void InitChild() override;

 private:
  platform::Ref<GenerateCattle> _list;
  platform::Ref<platform::GameObject> _content;
};

}  // namespace game
