// The withdrawal records' times: the server's Unix-second texts read safely and written as the
// player's local date and time.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace game {

// The stamp as a whole number; none when the text is not a decimal integer.
std::optional<int64_t> RecordStamp(std::string_view stamp);
// The local date and time of a Unix second, "2023-11-14 06:13:20".
std::string RecordTimeText(int64_t unixSeconds);
// RecordTimeText of the stamp; a text that is no stamp is kept as it came.
std::string RecordTimeText(std::string_view stamp);

}  // namespace game
