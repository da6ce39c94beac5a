// The bonus popups on the ads fixture (a scripted game server, the ad SDK stand-in, the UI
// with the reward popup bound, a player whose guide is over), with the bonus views bound as
// the launch binds them, the refresh prompt's real classes, and taps through the real input
// path.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/AdsFixture.h"
#include "ads/bonus/AddRedEnvelopeView.h"
#include "ads/bonus/AutoOpenView.h"
#include "ads/bonus/BonusHooks.h"
#include "ads/bonus/BonusPopupView.h"
#include "ads/bonus/ExtraRewardmgr.h"
#include "ads/bonus/TipsClickAdView.h"
#include "core/BindResource.h"
#include "core/MessageManager.h"
#include "features/chips/PromptRefreshView.h"
#include "launch/BonusViewBindings.h"
#include "launch/LayerHooks.h"
#include "platform/engine/Input.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"

namespace bonus_test {

using game::UIPath;

class BonusTest : public ads_test::AdsTest {
 protected:
  void SetUp() override {
    AdsTest::SetUp();
    // What the launch will do once it calls RegisterBonusViews: the bonus classes take the
    // place of the stand-in classes of their paths. The ads fixture has run the binding scan
    // already, so it runs again (a class bound twice to a path is kept once).
    game::RegisterBonusViews();
    // The extra-reward chain after the popup, as the launch sets it (the ads fixture's report
    // recorder stays).
    auto taskReport = game::AdHooks::Get().taskCheck;
    game::InstallAdHooks();
    game::AdHooks::Get().taskCheck = taskReport;
    game::BindResourceTable::Register<game::PromptRefreshView>(UIPath::PROMPTREFRESHVIEW,
                                                               game::BindSlot::View);
    game::BindResourceTable::Register<game::PromptRefreshViewController>(
        UIPath::PROMPTREFRESHVIEW, game::BindSlot::Controller);
    game::InitCustomAttributes().Init();
    game::Global::Inst()->sss = true;  // no ad-tips popup is open
    Listen(game::EventMsgID::EVENT_GAME_CHIPTURNTABLE, [this](const game::MsgArgs& a) {
      if (auto* r = game::ArgPtr<game::RewardVideoCheckBack>(a, 0)) wheels.push_back(*r);
    });
    Listen(game::EventMsgID::EVENT_GAME_GET_PROMPTHIPREWARD, [this](const game::MsgArgs& a) {
      if (auto* d = game::ArgPtr<game::PRefreshData>(a, 0)) prompts.push_back(*d);
    });
  }

  void TearDown() override {
    game::BonusHooks::Reset();
    platform::Input::Reset();
    AdsTest::TearDown();
  }

  void Listen(game::EventMsgID id, std::function<void(const game::MsgArgs&)> f) {
    game::MessageManager::Inst()->AddListener(id, game::MsgCallback(std::move(f)));
  }

  game::UIManager* ui() { return game::UIManager::Inst(); }
  bool Open(const char* path) { return ui()->IsShow(path); }
  platform::GameObject* Node(const char* path, const char* child) {
    platform::GameObject* view = ui()->GetViewObject(path);
    return view ? view->FindChild(child) : nullptr;
  }
  platform::RectTransform* Rect(const char* path, const char* child) {
    platform::GameObject* node = Node(path, child);
    return node ? dynamic_cast<platform::RectTransform*>(node->transform()) : nullptr;
  }
  template <class T>
  T* View(const char* path) {
    return ui()->GetViewObject<T>(path);
  }

  // A tap on the middle of a view's part, through the input path (the part must be the one
  // the tap reaches), once the show animation has run.
  void Tap(const char* path, const char* child) {
    platform::RectTransform* rt = Rect(path, child);
    ASSERT_NE(rt, nullptr) << path << " has no " << child;
    const platform::Vector2 p = platform::RectTransformUtility::ScreenCenter(rt);
    platform::Input::QueuePointerDown(p);
    Frames(1);
    platform::Input::QueuePointerUp(p);
    Frames(1);
  }

  // Opens a view as its opener does and lets its show animation run.
  void ShowMid(const char* path) {
    ui()->ShowMidView(path);
    Seconds(0.4f);
  }

  // A confirmed video reward from the scripted server.
  void ScriptVideoReward(const std::string& json) {
    ScriptCheck(json);
    game::AdSdkInit::Inst()->lastGetRewardVideoTime.reset();  // no cool-down between tests
    VideoReady();
  }
  // The "Type" of every video check sent, in order.
  std::vector<std::string> CheckedEvents() {
    std::vector<std::string> types;
    for (const auto& b : Bodies("Game/RewardVideoCheck")) types.push_back(b.value("Type", ""));
    return types;
  }

  game::UserInfoSheet& Player() { return game::Global::Inst()->userData.sUserData; }

  std::vector<game::RewardVideoCheckBack> wheels;
  std::vector<game::PRefreshData> prompts;
};

}  // namespace bonus_test
