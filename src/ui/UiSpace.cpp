/*
 * Derives the UI's origin and motion unit from the UI root, which is created by the first call if
 * needed.
 */
#include "ui/UiSpace.h"

#include "platform/engine/GameObject.h"
#include "ui/UIManager.h"

namespace game {

platform::Vector3 UiSpace::Origin() {
  platform::GameObject* root = UIManager::Inst()->Canvas();
  return root ? root->transform()->position() : platform::Vector3::zero();
}

float UiSpace::Unit() {
  platform::GameObject* root = UIManager::Inst()->Canvas();
  float scale = root ? root->transform()->lossyScale().y : 1.f;
  // A scale of 0.5 gives 50 world units; a scale of zero or less counts as 1 and gives 100.
  return kUnitReferencePixels * (scale > 0 ? scale : 1.f);
}

}  // namespace game
