#include "ads/bonus/BonusHooks.h"

namespace game {

BonusHooks& BonusHooks::Get() {
  static BonusHooks hooks;
  return hooks;
}

}  // namespace game
