// The lucky wheel and the daily views on the ad fixture: a signed-in player past the guide,
// the video stand-in and the scripted server, the views bound to their paths.
#pragma once

#include "ads/AdsFixture.h"
#include "core/BindResource.h"
#include "features/wheel/TurnTableView.h"
#include "launch/WheelViewBindings.h"
#include "session/GameManager.h"
#include "ui/BindUtil.h"

namespace wheel_test {

using testing_support::BodyJson;
using testing_support::Envelope;

class WheelTest : public ads_test::AdsTest {
 protected:
  void SetUp() override {
    AdsTest::SetUp();
    // The start-up table is emptied with each engine and the ad fixture's scan has run:
    // declare the wheel's bindings again and bind them.
    game::RegisterWheelViews();
    game::InitCustomAttributes::InitData([](const game::BindResource& d, const game::BindClass& c) {
      if (d.Path == game::UIPath::TURNTABLEVIEW || d.Path == game::UIPath::SIGNINVIEW ||
          d.Path == game::UIPath::DAILYREWARDVIEW || d.Path == game::UIPath::TURNTABLEREWARDVIEW)
        game::BindUtil::Bind(d, c);
    });
  }

  game::Global& G() { return *game::Global::Inst(); }
  template <class T>
  T* ViewOf(const char* path) {
    auto* obj = game::UIManager::Inst()->GetViewObject(path);
    return obj ? obj->GetComponent<T>() : nullptr;
  }
  bool IsShown(const char* path) { return game::UIManager::Inst()->IsShow(path); }
  void Open(const char* path) {
    game::UIManager::Inst()->ShowView(path);
    Frames(20);
  }
};

}  // namespace wheel_test
