/*
 * Runs the behaviour machine of one character. Init must come first: it stores the record, builds
 * the states, sets up growth and the model, and enters the default state; until then Update has no
 * current state and returns. On each frame the current state's triggers read flags and deadlines
 * kept on this object, and the states write them back in their enter, act and exit steps. For
 * animals, FindMesh is also subscribed to the growth delegates while the component is enabled, so
 * the model and the animator in use follow the growth stage.
 */
#include "farm/behaviour/FSMBase.h"

#include <string>

#include "core/Timer.h"
#include "farm/FarmRandom.h"
#include "farm/behaviour/AstarAIPro.h"
#include "farm/behaviour/FSMStates.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Time.h"

namespace game {

using platform::Debug;
using platform::GameObject;
using MeshChoice = platform::Delegate<void()>;

// The body runs before the members are destroyed, so growSystem still exists when the delegates
// bound to this object are taken off it.
FSMBase::~FSMBase() {
  HookMeshChoice(false);
}

double FSMBase::Now() {
  return platform::Time::wallClock();
}

FarmRandom& FSMBase::random() const {
  return randomSource ? *randomSource : FarmRandom::Shared();
}

void FSMBase::Init(std::shared_ptr<game::AnimalData> data) {
  _animalData = std::move(data);
  if (isConfigFSM) ConfigFSM();

  astarAI = GetComponent<AstarAIPro>();
  // Both deadlines start as already reached; StandState and EatState set their own again on entry.
  standTime = eatTime = Now();
  if (GameObject* fx = gameObject()->FindChild(kGrowUpFx))
    growUpFX = fx->GetComponent<platform::ParticleEffect>();
  if (characterType == CharacterType::Animals) {
    growSystem = std::make_unique<game::GrowSystem>();
    growSystem->InitAnimals(_animalData, growUpFX.get());
    growSystem->timer = gameObject()->AddComponent<Timer>();
    growSystem->SetTimer();
    FindMesh();
    // When inactive, the subscription waits for OnEnable. An OnEnable that ran before Init did
    // nothing, because growSystem did not exist yet.
    if (isActiveAndEnabled()) HookMeshChoice(true);
  }

  if (!isConfigFSM) return;
  // Entering comes last because EnterState sets an animator flag, which has no effect until
  // FindMesh has chosen `anim`. If no state carries defaultStateID, currentState stays null and
  // Update does nothing.
  for (auto& s : states) {
    if (s->StateID() != defaultStateID) continue;
    currentState = defaultState = s.get();
    currentState->EnterState(*this);
    break;
  }
}

void FSMBase::ConfigFSM() {
  // currentState and defaultState are plain pointers into the objects `states` owns, so they must
  // be cleared together with it.
  states.clear();
  currentState = defaultState = nullptr;
  auto stand = std::make_unique<StandState>();
  stand->AddMap(FSMTriggerID::StandToEat, FSMStateID::Eating);
  stand->AddMap(FSMTriggerID::StandToPatrol, FSMStateID::Patrolling);
  states.push_back(std::move(stand));
  auto patrol = std::make_unique<PatrollingState>();
  patrol->AddMap(FSMTriggerID::PatrolToStand, FSMStateID::Standing);
  states.push_back(std::move(patrol));
  if (characterType == CharacterType::Animals) {
    auto eat = std::make_unique<EatState>();
    eat->AddMap(FSMTriggerID::EatToStand, FSMStateID::Standing);
    states.push_back(std::move(eat));
  }
}

void FSMBase::ChangeActiveState(FSMStateID id) {
  FSMState* next = nullptr;
  if (id == FSMStateID::Default) {
    next = defaultState;
  } else {
    for (auto& s : states)
      if (s->StateID() == id) {
        next = s.get();
        break;
      }
  }
  // A machine without that state (a visitor has no eating) stays where it is rather than
  // being left with no state at all.
  if (!next) {
    Debug::LogWarning("FSMBase: no state " + std::to_string(static_cast<int>(id)));
    return;
  }
  // The exit runs first so that the old state clears its flags before the new one sets its own:
  // from Eating to Standing, isEat goes off and then isStand goes on.
  if (currentState) currentState->ExitState(*this);
  currentState = next;
  currentState->EnterState(*this);
}

void FSMBase::Update() {
  if (!isConfigFSM || !currentState) return;
  // A flag raised by ActionState is seen by Reason one frame later: if standing runs out in frame
  // 10, the machine changes state in frame 11.
  currentState->Reason(*this);
  currentState->ActionState(*this);
}

void FSMBase::FindMesh() {
  if (!_animalData) return;
  const std::string kind = AnimalTypeName(_animalData->animalID);
  GameObject* born = gameObject()->FindChild(kind + "/Born");
  GameObject* big = gameObject()->FindChild(kind + "/Big");
  // Every growth type other than BORN counts as grown. If the chosen child is missing, `anim`
  // becomes null and SetAnimatorBool does nothing.
  const bool calf = _animalData->growType == AnimalGrowType::BORN;
  if (born) born->SetActive(calf);
  if (big) big->SetActive(!calf);
  GameObject* shown = calf ? born : big;
  anim = shown ? shown->GetComponentInChildren<platform::Animator>(true) : nullptr;
}

void FSMBase::SetAnimatorBool(std::string_view name, bool on) {
  if (anim) anim->SetBool(name, on);
}

void FSMBase::HookMeshChoice(bool on) {
  // Init, OnEnable, OnDisable and the destructor may all call this in varying order; the flag
  // keeps FindMesh from being added twice or removed when it was not added.
  if (!growSystem || on == meshChoiceHooked_) return;
  const auto choice = MeshChoice::Bind<&FSMBase::FindMesh>(this);
  if (on) {
    growSystem->bornAction += choice;
    growSystem->takeAwayAction += choice;
  } else {
    growSystem->bornAction -= choice;
    growSystem->takeAwayAction -= choice;
  }
  meshChoiceHooked_ = on;
}

void FSMBase::OnEnable() {
  HookMeshChoice(true);
}

void FSMBase::OnDisable() {
  HookMeshChoice(false);
}

void FSMBase::Register() {
  platform::ComponentRegistry::Register<FSMBase>(
      "FSMBase", [](FSMBase& f, platform::FieldReader& r) {
        std::string state;
        // An unknown name is reported and leaves defaultStateID as it was. characterType is not
        // read here, so code must set it before Init if it is not to be Animals.
        if (r.Read("defaultStateID", state)) {
          if (state == "Standing")
            f.defaultStateID = FSMStateID::Standing;
          else if (state == "Patrolling")
            f.defaultStateID = FSMStateID::Patrolling;
          else if (state == "Eating")
            f.defaultStateID = FSMStateID::Eating;
          else
            r.Fail("defaultStateID", "is not Standing, Patrolling or Eating");
        }
        r.Read("isConfigFSM", f.isConfigFSM);
      });
}

}  // namespace game
