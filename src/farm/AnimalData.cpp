/*
 * Answers name and speed lookups for the cattle kinds from one constant table and fills
 * breeding-list rows. Those lookups go through FindKind, so an id outside the table gets each
 * function's fallback instead of an error. Constructing a row also touches global state: it reads
 * the player record's AnimalLeft and adds an entry for a kind that has none, so configuration and
 * player record must be loaded first.
 */
#include "farm/AnimalData.h"

#include <array>

#include "data/records/FarmRecords.h"
#include "session/Utils.h"
#include "state/Global.h"

namespace game {

namespace {

struct KindRow {
  AnimalType type;
  const char* member;
  const char* display;
  AnimalsSpeed speed;
};

constexpr std::array<KindRow, 6> kKinds{{
    {AnimalType::n_YellowCattle, "n_YellowCattle", "幸运黄牛", AnimalsSpeed::Cattle},
    {AnimalType::n_CyanCattle, "n_CyanCattle", "福禄青牛", AnimalsSpeed::CyanCattle},
    {AnimalType::n_BlackCattle, "n_BlackCattle", "神气黑牛", AnimalsSpeed::BlackCattle},
    {AnimalType::n_Cows, "n_Cows", "祥瑞奶牛", AnimalsSpeed::Cows},
    {AnimalType::n_RedCattle, "n_RedCattle", "闪耀红牛", AnimalsSpeed::RedCattle},
    {AnimalType::n_Taurus, "n_Taurus", "招财金牛", AnimalsSpeed::Taurus},
}};

const KindRow* FindKind(int32_t id) {
  for (const auto& row : kKinds)
    if (static_cast<int32_t>(row.type) == id) return &row;
  return nullptr;
}

}  // namespace

bool IsCattleKind(int32_t id) {
  return FindKind(id) != nullptr;
}

std::string AnimalTypeName(int32_t id) {
  const KindRow* row = FindKind(id);
  return row ? row->member : "";
}

std::string AnimalDisplayName(int32_t id) {
  const KindRow* row = FindKind(id);
  return row ? row->display : "牛";
}

float AnimalSpeedOf(int32_t id) {
  const KindRow* row = FindKind(id);
  return row ? static_cast<float>(row->speed) : 0.f;
}

// Each next id is worth 500 more: 10001 gives 5000500 − 4999000 = 1500, and 10006 gives 4000.
int32_t AnimalShownValue(int32_t id) {
  return id * 500 - 4999000;
}

AnimalsJsonModel::AnimalsJsonModel(int32_t id, std::string name)
    : animalID(id), animalName(std::move(name)) {
  auto* global = Global::Inst();
  auto& left = global->userData.cUserData.AnimalLeft;
  const int32_t feedMax = global->gameConfig.cFeedMax;
  if (Fram::Utils::HaveData()) {
    // A saved record lacking the kind is treated as a new kind: the day's allowance.
    auto it = left.find(id);
    animalMax = it != left.end() ? it->second : left.emplace(id, feedMax).first->second;
  } else {
    left.try_emplace(id, feedMax);
    animalMax = feedMax;
  }
  // The passed name survives only for an id outside the table; for 10004 it is replaced by 祥瑞奶牛.
  if (IsCattleKind(id)) animalName = AnimalDisplayName(id);
}

}  // namespace game
