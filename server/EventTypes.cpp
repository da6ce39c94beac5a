/*
 * Passes both event lookups on to the game's records; the build stops when the two kind counts
 * differ.
 */
#include "server/EventTypes.h"

#include "data/records/EventNames.h"

namespace server {

static_assert(event::kCount == game::kEventKindCount);

std::optional<int> EventNumber(std::string_view name) {
  return game::EventKindNumber(name);
}

std::string_view EventName(int number) {
  return game::EventKindName(number);
}

}  // namespace server
