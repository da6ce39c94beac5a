/*
 * Translates the kinds of selectable object to and from text through one table, and reads a
 * marker's kind from prefab and scene data. A number in the data is turned into text first, so
 * both spellings go through ParseSelectType. Only kinds listed in the table are accepted, so a new
 * enum member needs a row here as well.
 */
#include "farm/select/SelectType.h"

#include <array>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/engine/Prefab.h"
#include "platform/text/Decimal.h"

namespace game {

namespace {

// The array size must equal the number of rows: a larger one would leave a null name for the text
// comparison to read.
constexpr std::array<std::pair<SelectType, const char*>, 17> kNames{{
    {SelectType::Animal, "Animal"},
    {SelectType::CattleFactory, "CattleFactory"},
    {SelectType::Diamond, "Diamond"},
    {SelectType::RedEnvelope, "RedEnvelope"},
    {SelectType::SmallAnimalRewardRed, "SmallAnimalRewardRed"},
    {SelectType::SmallAnimalCommonRed, "SmallAnimalCommonRed"},
    {SelectType::SmallAnimalDiamond, "SmallAnimalDiamond"},
    {SelectType::SmallAnimalExp, "SmallAnimalExp"},
    {SelectType::Land, "Land"},
    {SelectType::Lock, "Lock"},
    {SelectType::Carb, "Carb"},
    {SelectType::RewardCarbBubble, "RewardCarbBubble"},
    {SelectType::CommonRedCarbBubble, "CommonRedCarbBubble"},
    {SelectType::DiamondCarbBubble, "DiamondCarbBubble"},
    {SelectType::DiamondCarbExp, "DiamondCarbExp"},
    {SelectType::NPCGift, "NPCGift"},
    {SelectType::Test, "Test"},
}};

// Without the field the item keeps its default kind, Animal.
void ReadSelectItem(SelectItem& item, platform::FieldReader& r) {
  if (const nlohmann::json* v = r.Raw("selectType")) {
    SelectType type{};
    bool ok = false;
    if (v->is_string()) ok = ParseSelectType(v->get<std::string>(), type);
    if (v->is_number_integer()) ok = ParseSelectType(std::to_string(v->get<int>()), type);
    if (!ok) r.Fail("selectType", "is not a kind of selectable object");
    item.selectType = type;
  }
}

}  // namespace

std::string SelectTypeName(SelectType type) {
  for (const auto& [value, name] : kNames)
    if (value == type) return name;
  return std::to_string(static_cast<int32_t>(type));
}

// Names are tried first and must match exactly, then numbers: "201" gives RewardCarbBubble, while
// "7" is a number but no member and gives false. On false, `out` is left untouched.
bool ParseSelectType(const std::string& text, SelectType& out) {
  for (const auto& [value, name] : kNames) {
    if (text == name) {
      out = value;
      return true;
    }
  }
  const std::optional<int32_t> number = platform::ParseDecimal<int32_t>(text);
  if (!number) return false;
  for (const auto& [value, name] : kNames) {
    if (static_cast<int32_t>(value) == *number) {
      out = value;
      return true;
    }
  }
  return false;
}

void SelectItem::Register() {
  platform::ComponentRegistry::Register<SelectItem>("SelectItem", &ReadSelectItem);
}

}  // namespace game
