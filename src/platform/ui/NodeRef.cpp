/*
 * Converts between objects and relative paths: one function walks a path segment by segment, the
 * other climbs to the nearest shared ancestor, descends by name and checks its result with the
 * first.
 */
#include "platform/ui/NodeRef.h"

#include <vector>

namespace platform {

GameObject* ResolveNodePath(const GameObject* from, std::string_view path) {
  const GameObject* cur = from;
  while (cur && !path.empty()) {
    auto slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    if (part == "..") {
      // Stepping above the root gives null, which ends the walk with no result.
      cur = cur->parent();
    } else if (!part.empty() && part != ".") {
      cur = cur->FindChild(part);
    }
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return const_cast<GameObject*>(cur);
}

bool RelativeNodePath(const GameObject* from, const GameObject* to, std::string& path) {
  std::vector<const GameObject*> up;
  for (const GameObject* g = from; g; g = g->parent()) up.push_back(g);
  std::vector<const GameObject*> down;
  const GameObject* common = nullptr;
  for (const GameObject* g = to; g; g = g->parent()) {
    size_t i = 0;
    while (i < up.size() && up[i] != g) ++i;
    if (i < up.size()) {
      common = g;
      path.clear();
      for (size_t k = 0; k < i; ++k) path += path.empty() ? ".." : "/..";
      break;
    }
    down.push_back(g);
  }
  if (!common) return false;
  // down was filled from the target upwards, so it is read backwards: from A/B/C to A/D gives
  // "../../D".
  for (size_t k = down.size(); k-- > 0;) {
    if (!path.empty()) path += '/';
    path += down[k]->name();
  }
  return ResolveNodePath(from, path) == to;
}

}  // namespace platform
