// The names of the game's reward and ad event kinds, by number: the "Type" a request carries.
// One table for the game and its server.
#pragma once

#include <optional>
#include <string_view>

namespace game {

inline constexpr int kEventKindCount = 31;

// "SignIn" for 0, …, "CheckTJHC" for 30; empty for any other number.
std::string_view EventKindName(int number);
// The number of a name; none for any other text.
std::optional<int> EventKindNumber(std::string_view name);

}  // namespace game
