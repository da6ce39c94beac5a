// The behaviour state machine of one farm animal: it alternates standing, eating and
// patrolling (FSMStates.h), writes the animator flags of the visible model, owns the animal's
// growth and shows the calf or the grown model to match it.
//
//   fsm->Init(animalData);   // once, from AnimalsBase::InitAnimals
//
// Every frame the current state reasons (a trigger may change the state) and the state that
// is then current acts. "Now" is the engine's wall clock, so tests move it by hand.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "farm/AnimalData.h"
#include "farm/GrowSystem.h"
#include "farm/behaviour/FSMState.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/ParticleEffect.h"

namespace game {

class AstarAIPro;
class FarmRandom;

class FSMBase : public platform::Component {
 public:
  static constexpr const char* kGrowUpFx = "growUp";

  FSMBase() = default;
  // A copy (an instantiated prefab) takes the settings, not the machine.
  FSMBase(const FSMBase& o)
      : platform::Component(o),
        defaultStateID(o.defaultStateID),
        characterType(o.characterType),
        isConfigFSM(o.isConfigFSM) {}
  ~FSMBase() override;

  // Keeps the record, builds the states, sets up growth and the model, and enters the
  // default state.
  void Init(std::shared_ptr<game::AnimalData> animalData);
  // Builds the states (only when isConfigFSM).
  virtual void ConfigFSM();
  // Leaves the current state and enters `id` (Default: the default state).
  void ChangeActiveState(FSMStateID id);
  // Shows the calf ("<kind>/Born") or the grown ("<kind>/Big") model to match the stage.
  void FindMesh();
  // Sets a flag of the visible model's animator, when there is one.
  void SetAnimatorBool(std::string_view name, bool on);

  game::GrowSystem* GrowSystem() const { return growSystem.get(); }
  const std::shared_ptr<game::AnimalData>& animalData() const { return _animalData; }
  // The draws of the states: the farm's shared generator unless one is given.
  FarmRandom& random() const;
  // "Now" for the state timers: the wall clock in Unix seconds.
  static double Now();

  std::vector<std::unique_ptr<FSMState>> states;
  FSMState* currentState = nullptr;
  FSMState* defaultState = nullptr;
  FSMStateID defaultStateID = FSMStateID::Standing;
  CharacterType characterType = CharacterType::Animals;
  std::unique_ptr<game::GrowSystem> growSystem;
  platform::Ref<platform::ParticleEffect> growUpFX;
  platform::Ref<platform::Animator> anim;
  double standTime = 0;  // when standing ends (Unix seconds)
  double eatTime = 0;    // when eating ends
  platform::Ref<AstarAIPro> astarAI;
  FarmRandom* randomSource = nullptr;  // tests give their own
  bool toEat = false, standOver = false, toPatrol = false, eatOver = false;
  bool isConfigFSM = true;

  static void Register();  // "FSMBase"

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void HookMeshChoice(bool on);

  std::shared_ptr<game::AnimalData> _animalData;
  bool meshChoiceHooked_ = false;
};

}  // namespace game
