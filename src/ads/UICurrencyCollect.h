// The fly-to-HUD animator of collected currencies: a burst of icons around the start point
// that rest, then fly one after another to the HUD counter. It sits on the fly layer prefab
// and is registered for prefab files as "UICurrencyCollect" with its tuning fields.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/ui/Image.h"
#include "ui/CurrencyCollect.h"

namespace game {

class UICurrencyCollect final : public platform::Component, public ICurrencyCollect {
 public:
  static constexpr const char* kIconResource = "Prefabs/Animation/collectAniPrefab";

  int32_t maxIcon = 10;
  int32_t minIcon = 1;
  int32_t maxCurrency = 10;
  float range = 20;
  float timeToBoom = 0.5f;
  float timeToStop = 1.5f;
  float timeToCollect = 0.8f;
  float timeToSingleCollect = 0.05f;
  CollectType collectType = CollectType::Exp;
  platform::Ref<platform::Image> iconTemplate;
  platform::Ref<platform::GameObject> parentOfCurrency;
  std::map<std::string, std::string> sprites;  // sprite name per collect type name
  platform::Vector3 startPos;
  platform::Ref<platform::Transform> parentTrans;

  void SetUICurrencyCollect(platform::Transform* parent) override;
  void PlayCollect(const UIAnimationParams& params) override;
  float GetAniTime() const override { return timeToBoom + timeToStop + timeToCollect; }
  // The number of icons of a burst of `amount`.
  int32_t IconCount(int32_t amount) const;

  static const char* NameOf(CollectType type);
  // Registers "UICurrencyCollect" for prefab files.
  static void Register();

 private:
  void Burst(int32_t amount, platform::Vector3 target);
};

}  // namespace game
