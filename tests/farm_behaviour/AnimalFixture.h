// An animal as the farm builds it, without the population manager: the animal's object with
// its state machine, driver and agent, the kind's model ("n_Cows/Born", "n_Cows/Big", each
// with the three animator flags), and a land's node set.
#pragma once

#include <memory>
#include <string>

#include "farm/AnimalData.h"
#include "farm/FarmRandom.h"
#include "farm/behaviour/AstarAIPro.h"
#include "farm/behaviour/FSMBase.h"
#include "farm/behaviour/FSMStates.h"
#include "farm/behaviour/NodeMgr.h"
#include "platform/engine/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/nav/NavAgent.h"
#include "support/EngineFixture.h"

namespace farm_test {

class AnimalTest : public testing_support::EngineTest {
 protected:
  // A node set with `count` points along x, 4 units apart.
  game::NodeMgr* Land(int count, platform::Vector3 origin = {}) {
    auto* root = platform::GameObject::Create("Nodes");
    root->transform()->SetPosition(origin);
    for (int i = 0; i < count; ++i) {
      auto* p = platform::GameObject::Create("p" + std::to_string(i), root->transform());
      p->transform()->SetLocalPosition({4.f * i, 0, 0});
      p->AddComponent<game::Node>();
    }
    return root->AddComponent<game::NodeMgr>();
  }

  platform::Animator* Model(platform::GameObject* kind, const char* name) {
    auto* m = platform::GameObject::Create(name, kind->transform());
    auto* a = m->AddComponent<platform::Animator>();
    for (const char* flag : {"isStand", "isEat", "isPatrol"})
      a->AddParameter(flag, platform::Animator::ParameterType::Bool);
    return a;
  }

  // A cow of `total` seconds of growth, `age` seconds old, standing at `at`.
  game::FSMBase* Cow(game::NodeMgr* land, float age = 0, float total = 600,
                     platform::Vector3 at = {}) {
    auto* obj = platform::GameObject::Create("AnimalParent");
    obj->transform()->SetPosition(at);
    agent = obj->AddComponent<platform::NavAgent>();
    ai = obj->AddComponent<game::AstarAIPro>();
    auto* fsm = obj->AddComponent<game::FSMBase>();
    fsm->randomSource = &random;
    auto* kind = platform::GameObject::Create("n_Cows", obj->transform());
    born = Model(kind, "Born");
    big = Model(kind, "Big");
    ai->Init(land);
    auto data = std::make_shared<game::AnimalData>();
    data->animalID = 10004;
    data->animalType = game::AnimalType::n_Cows;
    data->growTotalTime = total;
    data->growTime = age;
    data->growType = age >= total * 0.5f ? game::AnimalGrowType::Big : game::AnimalGrowType::BORN;
    data->parent = obj;
    fsm->Init(data);
    return fsm;
  }

  static game::FSMStateID StateOf(const game::FSMBase* fsm) {
    return fsm->currentState ? fsm->currentState->StateID() : game::FSMStateID::None;
  }
  static game::StandState* Stand(game::FSMBase* fsm) {
    return dynamic_cast<game::StandState*>(fsm->currentState);
  }
  // Frames of 0.02 s until the machine leaves `state`; the seconds it took.
  float RunWhile(game::FSMBase* fsm, game::FSMStateID state, float limit = 30) {
    float t = 0;
    while (StateOf(fsm) == state && t < limit) {
      Frames(1);
      t += 0.02f;
    }
    return t;
  }

  game::FarmRandom random{12345};
  platform::NavAgent* agent = nullptr;
  game::AstarAIPro* ai = nullptr;
  platform::Animator* born = nullptr;
  platform::Animator* big = nullptr;
};

}  // namespace farm_test
