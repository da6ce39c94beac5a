// The contract between the currency fly-in (UIAniTools) and the animator that flies the
// icons to the HUD: the currency kinds, one fly-in request, the parameters of one burst, and
// the interface the animator component on the pooled fly layer implements.
#pragma once

#include <cstdint>

#include "platform/engine/Math.h"
#include "platform/engine/Transform.h"

namespace game {

// `Count` is the number of kinds, never a currency.
enum class CollectType : int32_t { Exp = 0, Diamond = 1, Red = 2, Chip = 3, TJHC = 4, Count = 5 };

// One fly-in request: the currency and its amount (0 when not given).
struct AniPra {
  CollectType collectType = CollectType::Exp;
  int32_t valueCount = 0;
};

// One burst of icons.
struct UIAnimationParams {
  CollectType collectType = CollectType::Exp;
  platform::Vector3 startPos;
  platform::Vector3 target;
  int32_t maxCount = 0;  // number of flying icons
};

// Implemented by the fly-in animator component of "Prefabs/UIAniPre".
class ICurrencyCollect {
 public:
  virtual ~ICurrencyCollect() = default;
  // Prepares the animator with the fly layer's node, which parents its icons.
  virtual void SetUICurrencyCollect(platform::Transform* parent) = 0;
  virtual void PlayCollect(const UIAnimationParams& params) = 0;
  // Seconds until every icon has arrived.
  virtual float GetAniTime() const = 0;
};

}  // namespace game
