// The farm's popups on a fresh engine: the game's UI root with the farm's views bound, the
// reward and ad flows replaced by a recorder, tips collected, and animals made by hand (a
// kind component with its record, state machine and growth) for taps and popups to act on.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "farm/AnimalKinds.h"
#include "farm/GrowSystem.h"
#include "farm/behaviour/FSMBase.h"
#include "farm/select/FarmRewards.h"
#include "launch/FarmViewBindings.h"
#include "ui/UiGameFixture.h"

namespace farm_select_test {

// One call the farm made to the reward and ad flows.
struct RewardCall {
  std::string what;  // "red", "res", "video", "event", "fullscreen", "task"
  game::sEventType type = game::sEventType::SignIn;
  int32_t resType = -1;
  int32_t num = 0;
  bool isSend = false;
  game::FarmRewards::Done done{};
  std::string key{};  // the task key of a "task" call
};

class FarmSelectTest : public ui_test::UiGameTest {
 protected:
  void SetUp() override {
    UiGameTest::SetUp();
    game::RegisterFarmViews();
    game::InitCustomAttributes().Init();
    game::GameViewTool::Inst()->dailyTime = 0;
    game::GameViewTool::Inst()->tipShown = [this](const std::string& t) { tips.push_back(t); };
    RecordRewards();
  }
  void TearDown() override {
    game::FarmRewards::Reset();
    UiGameTest::TearDown();
  }

  void RecordRewards() {
    game::FarmRewards& r = game::FarmRewards::Get();
    r.CommonGetRed = [this](game::sEventType t, game::FarmRewards::Done d, bool send) {
      calls.push_back({"red", t, -1, 0, send, std::move(d)});
    };
    r.CommonGetRes = [this](game::sEventType t, int32_t res, int32_t num, game::FarmRewards::Done d,
                            bool send) {
      calls.push_back({"res", t, res, num, send, std::move(d)});
    };
    r.PlayAD = [this](game::sEventType t, game::FarmRewards::Done d) {
      calls.push_back({"video", t, -1, 0, false, std::move(d)});
      return videoReady;
    };
    r.SendType = [this](game::sEventType t) { calls.push_back({"event", t}); };
    r.PlayBannerAndInt = [this] { return bannerHeight; };
    r.HideBanner = [this] { calls.push_back({"hideBanner"}); };
    r.PlayADQuanpin = [this] { calls.push_back({"fullscreen"}); };
    r.TaskCheck = [this](const std::string& key, int32_t count) {
      RewardCall c{"task"};
      c.key = key;
      c.num = count;
      calls.push_back(c);
    };
  }

  // The calls of one kind, in order.
  std::vector<RewardCall> Calls(const std::string& what) const {
    std::vector<RewardCall> out;
    for (const auto& c : calls)
      if (c.what == what) out.push_back(c);
    return out;
  }

  // A cow of `total` seconds of growth, `age` seconds old, standing in the scene with its
  // state machine and growth timer (not walking: no land, no path).
  game::AnimalsBase* MakeCow(float total, float age, const std::string& name = "Cow") {
    auto* obj = platform::GameObject::Create(name);
    obj->transform()->SetPosition({0, 0, 0});
    auto* cow = obj->AddComponent<game::n_Cows>();
    auto data = std::make_shared<game::AnimalData>();
    data->animalID = 10004;
    data->animalType = game::AnimalType::n_Cows;
    data->growTotalTime = total;
    data->growTime = age;
    data->growType = age >= total          ? game::AnimalGrowType::TakeAway
                     : age >= total * 0.5f ? game::AnimalGrowType::Big
                                           : game::AnimalGrowType::BORN;
    data->parent = obj;
    cow->animalData = data;
    auto* fsm = obj->AddComponent<game::FSMBase>();
    fsm->isConfigFSM = false;
    fsm->growSystem = std::make_unique<game::GrowSystem>();
    fsm->growSystem->InitAnimals(data, nullptr);
    if (age < total) {
      fsm->growSystem->timer = obj->AddComponent<game::Timer>();
      fsm->growSystem->SetTimer();
    } else {
      fsm->growSystem->isTakeAway = true;
    }
    cow->fsm = fsm;
    records.push_back(std::make_unique<game::InitAnimalData>());
    records.back()->animalID = 10004;
    cow->SetInitAnimalData(records.back().get());
    return cow;
  }

  std::vector<std::string> tips;
  std::vector<RewardCall> calls;
  std::vector<std::unique_ptr<game::InitAnimalData>> records;
  int32_t bannerHeight = 0;
  bool videoReady = true;
};

}  // namespace farm_select_test
