/*
 * Fills tip patterns in one pass from left to right; inserted text is not scanned again, so a
 * "{0}" inside `arg` stays as it is.
 */
#include "ui/TipMsg.h"

namespace game {

std::string TipMsg::Format(std::string_view pattern, std::string_view arg) {
  std::string out;
  for (size_t i = 0; i < pattern.size();) {
    if (pattern.compare(i, 3, "{0}") == 0) {
      out += arg;
      i += 3;
    } else {
      out += pattern[i++];
    }
  }
  return out;
}

}  // namespace game
