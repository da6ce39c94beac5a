// The null-safe part lookups the treasure bowl's list rows share: a row's parts may be missing
// from a prefab, and a missing one is skipped rather than dereferenced.
#pragma once

#include "platform/engine/GameObject.h"

namespace game::chip_rows {

// The behaviour of type T on the child at `path` below `root`, or none.
template <class T>
platform::Ref<T> Find(platform::GameObject* root, const char* path) {
  platform::GameObject* node = root ? root->FindChild(path) : nullptr;
  return platform::Ref<T>(node ? node->GetComponent<T>() : nullptr);
}

inline void SetActive(platform::GameObject* node, bool on) {
  if (node) node->SetActive(on);
}

}  // namespace game::chip_rows
