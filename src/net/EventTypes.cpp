#include "net/EventTypes.h"

#include <array>
#include <string>
#include <string_view>

namespace game {

namespace {

constexpr std::array<std::string_view, 31> kNames = {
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

std::string EventName(sEventType type) {
  const auto n = static_cast<int32_t>(type);
  if (n >= 0 && static_cast<size_t>(n) < kNames.size())
    return std::string(kNames[static_cast<size_t>(n)]);
  return std::to_string(n);  // an enum name for a value without a member reads as its number
}

}  // namespace game
