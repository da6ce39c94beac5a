/*
 * Translates between an event kind's number and its name through one table whose array index is
 * the number, so both directions stay in step.
 */
#include "data/records/EventNames.h"

#include <array>

namespace game {
namespace {

// Inserting or reordering entries renumbers the kinds behind them. Too many names fail to compile,
// but too few compile and leave empty names at the end.
constexpr std::array<std::string_view, kEventKindCount> kNames = {
    "SignIn",
    "LuckyWheel",
    "DailyBonus",
    "GetCrab",
    "AutoPopUpWin",
    "CommonGetCows",
    "RewardGetCows",
    "UIRewardVideo",
    "NPCRewardVideo",
    "BuildingRewardVideo",
    "CrabBubbleRewardVideo",
    "CommonRedCrabBubble",
    "CommonCrabBubble",
    "LittleAnimalRewardVideo",
    "CommonRedLittleAnimal",
    "CommonLittleAnimal",
    "GetDiamondRewardVideo",
    "DailyTaskNormalReward",
    "DailyTaskRewardVideo",
    "SkipGrowth",
    "FarmNewCows",
    "FirstRewardVideo",
    "PieceFirstVideo",
    "GameGuide",
    "OnRewardAdClick",
    "OnBannerAdClick",
    "OnBannerAdShow",
    "OnInterAdClick",
    "OnInterAdShow",
    "CheckJBP",
    "CheckTJHC",
};

}  // namespace

std::string_view EventKindName(int number) {
  return number >= 0 && number < kEventKindCount ? kNames[number] : std::string_view{};
}

std::optional<int> EventKindNumber(std::string_view name) {
  // Exact, case-sensitive match: "GetCrab" gives 3, "getcrab" gives none.
  for (int i = 0; i < kEventKindCount; ++i)
    if (kNames[i] == name) return i;
  return std::nullopt;
}

}  // namespace game
