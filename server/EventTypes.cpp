#include "server/EventTypes.h"

#include <array>

namespace server {
namespace {

constexpr std::array<std::string_view, event::kCount> kNames = {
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

std::optional<int> EventNumber(std::string_view name) {
  for (int i = 0; i < event::kCount; ++i)
    if (kNames[i] == name) return i;
  return std::nullopt;
}

std::string_view EventName(int number) {
  return number >= 0 && number < event::kCount ? kNames[number] : std::string_view{};
}

}  // namespace server
