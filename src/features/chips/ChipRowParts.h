// The null-safe helper the treasure bowl's list rows share: a row's parts may be missing from a
// prefab, and a missing one is skipped rather than dereferenced.
#pragma once

#include "platform/engine/GameObject.h"

namespace game::chip_rows {

inline void SetActive(platform::GameObject* node, bool on) {
  if (node) node->SetActive(on);
}

}  // namespace game::chip_rows
