/*
 * Sorts a view's animations by play type once, at construction; a null view leaves both animations
 * empty.
 */
#include "ui/UIAnimationMgr.h"

#include "platform/ui/RectTransform.h"

namespace game {

UIAnimationMgr::UIAnimationMgr(platform::GameObject* view) {
  if (!view) return;
  for (UIAnimation* a : view->GetComponentsInChildren<UIAnimation>(true)) {
    _uIAnimations.emplace_back(a);
    if (a->PlayType == UIAnimation::AnimationPlayType::PlayOnHide) {
      _hideAni = a;
    } else if (a->PlayType == UIAnimation::AnimationPlayType::PlayOnShow) {
      _showAni = a;
      // Read at construction, before this manager's callers can play the show motion.
      if (auto* rt = dynamic_cast<platform::RectTransform*>(a->transform()))
        _initPos = rt->anchoredPosition();
    }
  }
}

}  // namespace game
