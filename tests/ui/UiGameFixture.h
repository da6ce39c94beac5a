// The game's own UI on a fresh engine: the game's assets, a portrait 1080×1920 screen, the
// UI root with its layer nodes and the view table's bindings, as the start-up leaves them.
// Also test view classes that note what happens to them.
#pragma once

#include <string>
#include <vector>

#include "core/BindResource.h"
#include "core/LoadManager.h"
#include "core/MessageManager.h"
#include "data/DataManager.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Input.h"
#include "platform/ui/RectTransformUtility.h"
#include "state/Global.h"
#include "support/GameFixture.h"
#include "ui/BindUtil.h"
#include "ui/ControllerBase.h"
#include "ui/GameViewTool.h"
#include "ui/TipMsgItem.h"
#include "ui/UIAniTools.h"
#include "ui/UILayerMgr.h"
#include "ui/UIManager.h"
#include "ui/ViewBase.h"

namespace ui_test {

// What the test views did, in order.
inline std::vector<std::string>& Journal() {
  static std::vector<std::string> lines;
  return lines;
}

// A view that counts its initialisations, notes its refreshes, wires "bg/close" to a noted
// action, and notes EVENT_GAME_GET_REWARD with whether it was shown at that moment.
class NotingView : public game::ViewBase {
 public:
  static inline int inits = 0;
  void UpdateFun() override {
    Journal().push_back("view.UpdateFun");
    ViewBase::UpdateFun();
  }
  void OnReward(const game::MsgArgs& args) {
    bool shown = gameObject()->activeSelf();
    Journal().push_back("reward:" + std::to_string(game::ArgAs<int>(args, 0)) +
                        (shown ? ":shown" : ":hidden"));
  }

 protected:
  void InitChild() override {
    ++inits;
    if (game::UiUtilData* close = Util()->Get("bg/close"))
      close->AddButtonClick([] { Journal().push_back("close.action"); });
    game::MessageManager::Inst()->AddListener(game::EventMsgID::EVENT_GAME_GET_REWARD,
                                              game::MsgCallback::Bind<&NotingView::OnReward>(this));
  }
};

class NotingController : public game::ControllerBase {
 public:
  void UpdateFun() override {
    Journal().push_back("controller.UpdateFun");
    ControllerBase::UpdateFun();
  }

 protected:
  void InitChild() override {}
};

class UiGameTest : public testing_support::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    Journal().clear();
    NotingView::inits = 0;

    // What the start-up does: the layer manager's slot, the binding scan, the layer nodes.
    game::UILayerMgr::RegisterStartupStep();
    game::InitCustomAttributes().Init();
    game::UILayerMgr::Inst()->Init();
    ui = game::UIManager::Inst();
    Frames(1);  // places the canvas
  }

  // Binds the noting view and controller to a path in place of its classes.
  static void BindNoting(const char* path) {
    game::BindUtil::Bind({path, 0}, game::BindClass::Of<NotingView>());
    game::BindUtil::Bind({path, 1}, game::BindClass::Of<NotingController>());
  }

  // Frames of 0.02 s until `seconds` of game time have passed.
  void Seconds(float seconds) { Frames(static_cast<int>(seconds / 0.02f + 0.5f)); }

  void Tap(platform::GameObject* node) {
    auto* rt = dynamic_cast<platform::RectTransform*>(node->transform());
    platform::Vector2 p = platform::RectTransformUtility::ScreenCenter(rt);
    platform::Input::QueuePointerDown(p);
    Frames(1);
    platform::Input::QueuePointerUp(p);
    Frames(1);
  }

  platform::GameObject* Layer(game::UILayer layer) {
    auto* rt = game::UILayerMgr::Inst()->GetLayerTrans(layer);
    return rt ? rt->gameObject() : nullptr;
  }
  // The texts of the floating tips now on the tip layer.
  std::vector<std::string> TipTexts() {
    std::vector<std::string> texts;
    for (auto& child : Layer(game::UILayer::TIP_UI)->children())
      if (auto* item = child->GetComponent<game::TipMsgItem>(); item && child->activeSelf())
        texts.push_back(item->tipTex()->text());
    return texts;
  }

  game::UIManager* ui = nullptr;
};

}  // namespace ui_test
