// The six cattle kinds: each is the animal component of its kind, whose only difference is
// the speed at which it walks.
#pragma once

#include "farm/AnimalsBase.h"

namespace game {

template <AnimalType Kind>
class AnimalKind : public AnimalsBase {
 public:
  void InitAnimals(platform::Vector3 bornPos, std::shared_ptr<game::AnimalData> data) override {
    AnimalsBase::InitAnimals(bornPos, std::move(data));
    SetMoverSpeed(AnimalSpeedOf(static_cast<int32_t>(Kind)));
  }
  void Despawn() override { platform::Destroy(this); }
};

using n_YellowCattle = AnimalKind<AnimalType::n_YellowCattle>;
using n_CyanCattle = AnimalKind<AnimalType::n_CyanCattle>;
using n_BlackCattle = AnimalKind<AnimalType::n_BlackCattle>;
using n_Cows = AnimalKind<AnimalType::n_Cows>;
using n_RedCattle = AnimalKind<AnimalType::n_RedCattle>;
using n_Taurus = AnimalKind<AnimalType::n_Taurus>;

}  // namespace game
