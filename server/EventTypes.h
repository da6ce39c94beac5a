// The game's reward and ad event kinds: the name travels as "Type", the number is what the
// game's own tables use.
#pragma once

#include <optional>
#include <string_view>

namespace server {

namespace event {
inline constexpr int kSignIn = 0;
inline constexpr int kLuckyWheel = 1;
inline constexpr int kDailyBonus = 2;
inline constexpr int kGetCrab = 3;
inline constexpr int kFirstRewardVideo = 21;
inline constexpr int kPieceFirstVideo = 22;
inline constexpr int kGameGuide = 23;
inline constexpr int kOnRewardAdClick = 24;
inline constexpr int kOnBannerAdClick = 25;
inline constexpr int kOnBannerAdShow = 26;
inline constexpr int kOnInterAdClick = 27;
inline constexpr int kOnInterAdShow = 28;
inline constexpr int kCount = 31;
}  // namespace event

// "SignIn" → 0, …, "CheckTJHC" → 30; none for any other text.
std::optional<int> EventNumber(std::string_view name);
std::string_view EventName(int number);

}  // namespace server
