// The server game configuration, decoded from the configuration answer at boot.
// Its members arrive with the endpoint records; until then it is an empty record.
#pragma once

namespace game {

struct GameConfigSheet {};

}  // namespace game
