#include "net/EventTypes.h"

#include "data/records/EventNames.h"

#include <string>
#include <string_view>

namespace game {

std::string EventName(sEventType type) {
  const auto n = static_cast<int32_t>(type);
  if (std::string_view name = EventKindName(n); !name.empty()) return std::string(name);
  return std::to_string(n);  // an enum name for a value without a member reads as its number
}

}  // namespace game
