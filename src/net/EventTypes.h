// The kinds of reward and ad events the game reports to its server; the member's name is the
// "Type" a request carries.
#pragma once

#include <cstdint>
#include <string>

namespace game {

enum class sEventType : int32_t {
  SignIn = 0,
  LuckyWheel = 1,
  DailyBonus = 2,
  GetCrab = 3,
  AutoPopUpWin = 4,
  CommonGetCows = 5,
  RewardGetCows = 6,
  UIRewardVideo = 7,
  NPCRewardVideo = 8,
  BuildingRewardVideo = 9,
  CrabBubbleRewardVideo = 10,
  CommonRedCrabBubble = 11,
  CommonCrabBubble = 12,
  LittleAnimalRewardVideo = 13,
  CommonRedLittleAnimal = 14,
  CommonLittleAnimal = 15,
  GetDiamondRewardVideo = 16,
  DailyTaskNormalReward = 17,
  DailyTaskRewardVideo = 18,
  SkipGrowth = 19,
  FarmNewCows = 20,
  FirstRewardVideo = 21,
  PieceFirstVideo = 22,
  GameGuide = 23,
  OnRewardAdClick = 24,
  OnBannerAdClick = 25,
  OnBannerAdShow = 26,
  OnInterAdClick = 27,
  OnInterAdShow = 28,
  CheckJBP = 29,
  CheckTJHC = 30,
};

// The member's name ("SignIn"); the number as decimal text for a value outside the list.
std::string EventName(sEventType type);

}  // namespace game
