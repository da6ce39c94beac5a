// The currency fly-in: collected currencies fly as icons from the centre of the screen to
// their HUD counters on a pooled full-screen layer just above the base layer, and the HUD
// redraws when they have arrived.
#pragma once

#include <functional>

#include <vector>

#include "core/MessageSystem.h"
#include "core/Singleton.h"
#include "platform/engine/Transform.h"
#include "platform/ui/RectTransform.h"
#include "ui/CurrencyCollect.h"

namespace game {

class UIAniTools final : public NormalSingleton<UIAniTools> {
 public:
  static constexpr const char* kFlyLayerPool = "Prefabs/UIAniPre";

  // The HUD counters the icons fly to.
  void SetR_D_E_Position(platform::Transform* redPos, platform::Transform* diamondPos,
                         platform::Transform* expPos, platform::Transform* chipPos,
                         platform::Transform* tjhcPos);
  // One burst per request, in order; a `Count` request logs "类型错误，不能是  Count" and ends
  // the list.
  void PlayUIAnimation(const std::vector<AniPra>& list);
  // Makes the fly layer and returns its animator (none when the layer carries none and no
  // maker is installed).
  ICurrencyCollect* AddLayout_NewAni();
  // Puts the fly-in animator on a layer that has none (the reward layer installs it).
  std::function<ICurrencyCollect*(platform::GameObject& layer)> makeCollector;

  UIAnimationParams SetAniParams(const AniPra& pra) const;
  // The world position of the kind's HUD counter: the UI origin when it was never set, far
  // away (99999 on every axis) for a kind that has none.
  platform::Vector3 SetTarget(CollectType type) const;
  // 2 icons up to 10, 4 up to 50, 8 up to 150, 12 above.
  static int32_t SetMaxCount(int32_t valueCount);
  platform::Vector3 GetStartPos() const;
  static float GetCollectTime() { return 1; }
  platform::Transform* GetExpPos() const { return _expPos.get(); }
  platform::Transform* GetDiamondPos() const { return _diamondPos.get(); }
  platform::Transform* GetRedPos() const { return _redPos.get(); }
  platform::Transform* GetChipPos() const { return _chipPos.get(); }
  platform::Transform* GetTJHCPos() const { return _tjhcPos.get(); }

  // A burst started: experience, diamonds and red envelopes fly from the centre, chips and
  // the bowl from half a screen lower.
  void ChangeFlyStartPos(const MsgArgs& args);
  // The icons have arrived: the HUD redraws and the reward sound plays.
  void CallBackFun();

  // The layout node of the latest fly layer.
  platform::RectTransform* rect() const { return _rect.get(); }

 private:
  friend class NormalSingleton<UIAniTools>;
  UIAniTools() = default;

  platform::Ref<platform::Transform> _redPos, _diamondPos, _expPos, _chipPos, _tjhcPos;
  platform::Ref<platform::RectTransform> _rect;
};

}  // namespace game
