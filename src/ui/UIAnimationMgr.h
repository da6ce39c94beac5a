// The show and hide animations of one view: of every UIAnimation below the view node, the
// last with play type PlayOnShow is the show animation and the last with PlayOnHide the hide
// animation; `initPos` is where the show animation's panel sat when the manager was made.
#pragma once

#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "ui/UIAnimation.h"

namespace game {

class UIAnimationMgr {
 public:
  explicit UIAnimationMgr(platform::GameObject* view);

  UIAnimation* ShowAni() const { return _showAni.get(); }
  UIAnimation* HideAni() const { return _hideAni.get(); }
  platform::Vector2 initPos() const { return _initPos; }
  const std::vector<platform::Ref<UIAnimation>>& uIAnimations() const { return _uIAnimations; }

 private:
  std::vector<platform::Ref<UIAnimation>> _uIAnimations;
  platform::Ref<UIAnimation> _showAni;
  platform::Ref<UIAnimation> _hideAni;
  platform::Vector2 _initPos{};
};

}  // namespace game
