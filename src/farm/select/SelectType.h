// What a tap on the farm can hit: the kinds of selectable scene objects, carried by their
// `SelectItem` component and dispatched by `ClickSelect`.
#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/Component.h"

namespace platform {
class FieldReader;
}  // namespace platform

namespace game {

enum class SelectType : int32_t {
  Animal = 0,
  CattleFactory = 1,
  Diamond = 50,
  RedEnvelope = 51,
  SmallAnimalRewardRed = 60,
  SmallAnimalCommonRed = 61,
  SmallAnimalDiamond = 62,
  SmallAnimalExp = 63,
  Land = 100,
  Lock = 101,
  Carb = 200,
  RewardCarbBubble = 201,
  CommonRedCarbBubble = 202,
  DiamondCarbBubble = 203,
  DiamondCarbExp = 204,
  NPCGift = 205,
  Test = 206,
};

// The member's name ("CattleFactory"); the number as decimal text for a value outside the list.
std::string SelectTypeName(SelectType type);
// The member named `text`, or the member whose number `text` is; false when neither.
bool ParseSelectType(const std::string& text, SelectType& out);

// Marks a scene object as selectable by a tap. In prefabs and scenes:
//   { "type": "SelectItem", "selectType": "CattleFactory" }   (the number works too)
class SelectItem final : public platform::Component {
 public:
  SelectItem() { SetReceivesFrameHooks(false); }
  SelectItem(const SelectItem& o) : platform::Component(o), selectType(o.selectType) {}

  SelectType selectType = SelectType::Animal;

  // Registers the component type "SelectItem" for prefab and scene files.
  static void Register();
};

}  // namespace game
