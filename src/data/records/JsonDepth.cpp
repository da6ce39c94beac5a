#include "data/records/JsonDepth.h"

#include <vector>

namespace game {

const char* JsonShapeProblem(std::string_view text, size_t maxDepth, size_t maxMembers) {
  // Per open container: whether it is an object, and the commas seen at its own level.
  struct Level {
    bool object;
    size_t commas;
  };
  constexpr size_t kInline = 64;
  Level inlineLevels[kInline];
  std::vector<Level> more;  // only for a caller that allows more than 64 levels
  size_t depth = 0;
  auto at = [&](size_t i) -> Level& { return i < kInline ? inlineLevels[i] : more[i - kInline]; };
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\')
        ++i;  // the escaped character cannot end the string
      else if (c == '"')
        inString = false;
      continue;
    }
    switch (c) {
      case '"':
        inString = true;
        break;
      case '[':
      case '{':
        if (depth >= maxDepth) return "nested too deeply";
        if (depth >= kInline) more.push_back({});
        at(depth++) = {c == '{', 0};
        break;
      case ']':
      case '}':
        if (depth > 0) {
          --depth;
          if (depth >= kInline) more.pop_back();
        }
        break;
      case ',':
        if (depth > 0) {
          Level& level = at(depth - 1);
          if (level.object && ++level.commas >= maxMembers)
            return "an object with too many members";
        }
        break;
      default:
        break;
    }
  }
  return nullptr;
}

}  // namespace game
