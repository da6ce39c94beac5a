// One cattle in the farm: the component on the animal's root object that holds its run-time
// record and its persisted record, places it on its node, loads its kind's model, keeps the
// growth bar above its head and handles its removal and its paid or guided speed-up.
// The six kinds (AnimalKinds.h) differ only in their mover speed.
//
// Made by AnimalFactory right after the animal's object is instantiated:
//   Init();  InitAnimals(bornPos, data);
#pragma once

#include <memory>

#include "data/records/FarmRecords.h"
#include "farm/AnimalData.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"

namespace platform {
class CanvasGroup;
class Image;
class NavAgent;
class ParticleEffect;
class Transform;
}  // namespace platform

namespace game {

class AstarAIPro;
class FSMBase;
class GrowSystem;
class LookAtCamera;
class SelectItem;

class AnimalsBase : public platform::Component {
 public:
  AnimalsBase() = default;
  AnimalsBase(const AnimalsBase&) = delete;

  // Finds its driver, mover and state machine, adds its SelectItem, reserves its node and
  // stands on it, and finds the parts of its growth bar.
  virtual void Init();
  // Keeps the record, loads the kind's model under the record's parent and starts the state
  // machine (and with it growth). Kinds then set their mover speed.
  virtual void InitAnimals(platform::Vector3 bornPos, std::shared_ptr<game::AnimalData> data);
  // Removes the kind's own component.
  virtual void Despawn() = 0;

  // Removes the animal from the scene and frees its node (on collection).
  void DespawnAnimal();
  // Makes the animal ripe now and moves its stored birth stamp back by the total growing
  // time, so it is still ripe after a restart; saves.
  void AccelerateAnimal();

  InitAnimalData* initAnimalData() const { return _initAnimalData; }
  void SetInitAnimalData(InitAnimalData* d) { _initAnimalData = d; }
  bool isTakeAway() const { return _isTakeAway; }
  // The growth of this animal (none for a visitor or before InitAnimals).
  GrowSystem* growSystem() const;

  std::shared_ptr<game::AnimalData> animalData;
  platform::Ref<AstarAIPro> astarAI;
  platform::Ref<platform::NavAgent> mover;
  platform::Ref<SelectItem> selectItem;
  platform::Ref<platform::Image> timeImg;
  platform::Ref<FSMBase> fsm;
  platform::Ref<LookAtCamera> lookAtCamera;
  platform::Ref<platform::CanvasGroup> TimeUIParentCanvas;
  platform::Ref<platform::GameObject> TimeUIparent;
  platform::Ref<platform::GameObject> readyMark;  // "TimeUI/ReadyMark", shown once ripe
  platform::Ref<platform::GameObject> headTrans;
  platform::Ref<platform::GameObject> timeUI;
  platform::Ref<platform::GameObject> animalTimeUI;
  platform::Ref<platform::ParticleEffect> takeAwayFx;

 protected:
  // Places the growth bar over the head and fills it with the remaining share of growth.
  void Update() override;
  // Sets the mover speed of a kind.
  void SetMoverSpeed(float speed);

 private:
  InitAnimalData* _initAnimalData = nullptr;  // the record in its land's list
  bool _isTakeAway = false;
};

}  // namespace game
