// The guide's machinery on the game's own UI: the tip table and where a tip sits, the step
// counter and what a step's result does to it, the entry points, the guide button's size, the
// shrinking mask that makes the button tappable, the box mask, and the end of the guide.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "core/LoadManager.h"
#include "data/Paths.h"
#include "guide/AutoGuide.h"
#include "guide/GuideCenter.h"
#include "guide/GuideController.h"
#include "guide/GuideMasks.h"
#include "guide/GuideView.h"
#include "guide/LandGuide.h"
#include "launch/ComponentTypes.h"
#include "platform/engine/Prefs.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "state/Global.h"
#include "ui/UIManager.h"
#include "ui/UiGameFixture.h"

using namespace game;

namespace {

class GuideTest : public ui_test::UiGameTest {
 protected:
  std::string generatedAssetsPath() override { return IDLEFARM_GENERATED_ASSETS; }
  void SetUp() override {
    UiGameTest::SetUp();
    RegisterComponentTypes();
    GuideController::Register();
    Global::Inst()->userData.sUserData.Valid = 1;
  }
  // The guide object under the UI canvas; without the scripts the steps are the test's.
  GuideController* MakeGuide(bool withScripts = false) {
    platform::GameObject* obj = LoadManager::Inst()->LoadTemplateAndInstantiate(
        GuideController::kResource, ui->Canvas()->transform());
    obj->GetComponent<GuideView>()->Setup(withScripts);
    return obj->GetComponent<GuideController>();
  }
  // Steps that note their calls (with the tip they were given) and answer `results[step]`
  // (true when not set).
  void NotingSteps(GuideCenter& center) {
    for (int step = 0; step < 18; ++step)
      center.AddGuide(static_cast<GuideID>(step), [this, step](const std::string& tip) {
        calls.push_back({step, tip});
        auto it = results.find(step);
        return it == results.end() || it->second;
      });
  }
  // A button-sized UI element to point at.
  platform::RectTransform* Element(platform::Vector2 pos, platform::Vector2 size) {
    auto* go = platform::GameObject::Create("element", ui->Canvas()->transform());
    auto* rt = platform::EnsureRectTransform(*go);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(pos);
    return rt;
  }

  std::vector<std::pair<int, std::string>> calls;
  std::map<int, bool> results;
};

TEST_F(GuideTest, TipsComeFromTheTableTheFirstOfAStepWinsAndAMissingOneIsEmpty) {
  GuideController* guide = MakeGuide();
  guide->Init(1);
  GuideCenter* center = guide->guideView()->guideCenter();
  EXPECT_EQ(center->GetTipMsg(0), "点击牛场，养殖你的第一头牛_0");
  center->AddGuideMsg(0, "another_1");
  EXPECT_EQ(center->GetTipMsg(0), "点击牛场，养殖你的第一头牛_0");
  EXPECT_EQ(center->GetTipMsg(99), "");
  EXPECT_THROW(center->DisGuide(GuideID::GUIDE_CLICK_CLOSEJBP, ""), std::logic_error);
}

TEST_F(GuideTest, ATipSitsAroundTheGuideButtonWhereItsDescriptionSays) {
  GuideController* guide = MakeGuide();
  guide->Init(1);
  GuideView* view = guide->guideView();
  auto* tip = dynamic_cast<platform::RectTransform*>(view->tipMsg()->transform());
  struct Case {
    const char* description;
    const char* text;
    platform::Vector2 anchor, pivot;
  };
  const Case cases[] = {
      {"to the right_3", "to the right", {1, 0.5f}, {0, 0.5f}},
      {"below_1", "below", {0.5f, 0}, {0.5f, 1}},
      {"left and down_5", "left and down", {0, 0}, {1, 1}},
      {"right and up_6", "right and up", {1, 1}, {0, 0}},
      // An unknown place keeps the last one; an empty description changes nothing.
      {"nowhere_9", "nowhere", {1, 1}, {0, 0}},
      {"", "nowhere", {1, 1}, {0, 0}},
  };
  // A short tip fits where its description says.
  const platform::Vector2 wide = tip->sizeDelta();
  tip->SetSizeDelta({200, 80});
  for (const Case& c : cases) {
    view->ShowTip(c.description);
    EXPECT_EQ(view->tipMsg()->text(), c.text) << c.description;
    EXPECT_EQ(tip->anchorMin(), c.anchor) << c.description;
    EXPECT_EQ(tip->anchorMax(), c.anchor) << c.description;
    EXPECT_EQ(tip->pivot(), c.pivot) << c.description;
  }
  // The guide's own wide tip goes where there is room for it; either way it never covers the
  // hole and never leaves the screen.
  tip->SetSizeDelta(wide);
  for (const Case& c : cases) {
    view->ShowTip(c.description);
    engine->Frame(0.02f);
    // Pushed out of the round hole, which reaches the button's corners, and on the screen.
    auto* button = dynamic_cast<platform::RectTransform*>(tip->parent());
    auto* canvas =
        dynamic_cast<platform::RectTransform*>(game::UIManager::Inst()->Canvas()->transform());
    auto local = [&](platform::Vector3 p) { return canvas->InverseTransformPoint(p); };
    platform::Vector3 t[4], b[4];
    tip->GetWorldCorners(t);
    button->GetWorldCorners(b);
    const platform::Vector3 lo = local(t[0]), hi = local(t[2]);
    const platform::Vector3 centre = (local(b[0]) + local(b[2])) * 0.5f;
    const float radius = platform::Vector3::Distance(local(b[0]), local(b[2])) / 2;
    const float nearX = std::clamp(centre.x, lo.x, hi.x), nearY = std::clamp(centre.y, lo.y, hi.y);
    EXPECT_GT(std::hypot(nearX - centre.x, nearY - centre.y), radius) << c.description;
    const platform::Rect screen = canvas->rect();
    EXPECT_GE(lo.x, screen.xMin() - 0.5f) << c.description;
    EXPECT_LE(hi.x, screen.xMax() + 0.5f) << c.description;
    EXPECT_GE(lo.y, screen.yMin() - 0.5f) << c.description;
    EXPECT_LE(hi.y, screen.yMax() + 0.5f) << c.description;
  }
}

TEST_F(GuideTest, APerformedStepMovesTheCounterOnAndStoresItAFailedOneStays) {
  GuideController* guide = MakeGuide();
  GuideView* view = guide->guideView();
  NotingSteps(*view->guideCenter());
  guide->Init(1);  // entry point 1: step 0 at once
  guide->goBtn()->onClick.Invoke();
  EXPECT_EQ(guide->welcomePanel()->alpha(), 0);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0], (std::pair<int, std::string>{0, view->guideCenter()->GetTipMsg(1)}));
  EXPECT_EQ(view->index, 1);
  EXPECT_EQ(platform::PlayerPrefs::GetInt(DataKeys::TASK_PROGRESS), 1);
  // The tip of the step now waiting is shown.
  EXPECT_EQ(view->tipMsg()->text(), "点击这里，养殖一头小牛");

  results[1] = false;  // a video that did not start
  view->GuideFun();
  EXPECT_EQ(view->index, 1);
  EXPECT_EQ(platform::PlayerPrefs::GetInt(DataKeys::TASK_PROGRESS), 1);
  EXPECT_EQ(view->tipMsg()->text(), "点击这里，养殖一头小牛");
  results[1] = true;
  view->GuideFun();
  EXPECT_EQ(view->index, 2);

  view->index = 20;  // finished: a tap does nothing
  const size_t before = calls.size();
  view->GuideFun();
  EXPECT_EQ(calls.size(), before);
}

TEST_F(GuideTest, EntryPointsStartAtTheirStepsAndAnUnknownOneDoesNothing) {
  struct Case {
    int entry, firstStep;
  };
  for (const Case c : {Case{2, 8}, Case{3, 10}, Case{4, 12}, Case{7, -1}}) {
    SCOPED_TRACE(c.entry);
    TearDown();
    SetUp();
    calls.clear();
    GuideController* guide = MakeGuide();
    NotingSteps(*guide->guideView()->guideCenter());
    guide->Init(c.entry);
    EXPECT_EQ(guide->welcomePanel()->alpha(), 1);
    guide->goBtn()->onClick.Invoke();
    if (c.firstStep < 0) {
      EXPECT_TRUE(calls.empty());
      EXPECT_EQ(guide->welcomePanel()->alpha(), 1);
    } else {
      ASSERT_EQ(calls.size(), 1u);
      EXPECT_EQ(calls[0].first, c.firstStep);
    }
  }
}

TEST_F(GuideTest, AnInvalidAccountEndsTheGuideWhenItReachesStep18) {
  Global::Inst()->userData.sUserData.Valid = 0;
  GuideController* guide = MakeGuide();
  NotingSteps(*guide->guideView()->guideCenter());
  guide->Init(4);
  guide->goBtn()->onClick.Invoke();                            // step 12
  for (int i = 0; i < 4; ++i) guide->guideView()->GuideFun();  // 13 … 16
  EXPECT_EQ(Global::Inst()->userData.cUserData.gMainTaskProgress, 0);
  guide->guideView()->GuideFun();  // 17: the index reaches 18
  EXPECT_EQ(Global::Inst()->userData.cUserData.gMainTaskProgress, 1);
  Frames(1);
  EXPECT_EQ(GuideController::Inst(), nullptr);
  EXPECT_EQ(ui->Canvas()->FindChild("Guide"), nullptr);
}

TEST_F(GuideTest, TheMaskShrinksOntoItsTargetAndOnlyThenTheButtonTakesTaps) {
  GuideController* guide = MakeGuide();
  guide->Init(1);
  platform::RectTransform* target = Element({300, -200}, {200, 100});
  Frames(1);
  guide->SetGuideBtnPos(target);
  platform::RectTransform* btn = guide->guideBtn();
  EXPECT_EQ(btn->sizeDelta(), (platform::Vector2{200, 100}));
  EXPECT_NEAR(btn->position().x, target->position().x, 0.01f);
  EXPECT_NEAR(btn->position().y, target->position().y, 0.01f);
  CircleGuidanceController* circle = guide->guidanceController();
  ASSERT_TRUE(circle->gameObject()->activeSelf());
  EXPECT_NEAR(circle->_radius, std::hypot(200.f, 100.f) / 2, 0.5f);
  EXPECT_GT(circle->_slider, 2 * circle->_radius);  // starts much wider
  auto* button = guide->guideView()->guideBtn();
  Seconds(0.5f);
  EXPECT_FALSE(button->interactable());
  EXPECT_FALSE(guide->tipsShown());
  Seconds(0.4f);
  EXPECT_NEAR(circle->_slider, circle->_radius, 0.01f);
  EXPECT_TRUE(button->interactable());
  EXPECT_TRUE(guide->tipsShown());

  // A width of exactly 1 asks for the initial size.
  guide->SetTarget(btn, {500, 400});
  EXPECT_EQ(btn->sizeDelta(), (platform::Vector2{500, 400}));
  guide->SetTarget(btn, {1, 1});
  EXPECT_EQ(btn->sizeDelta(), guide->initialSize());
}

TEST_F(GuideTest, TheBoxMaskFramesAtOnceButNeverMakesTheButtonTappable) {
  GuideController* guide = MakeGuide();
  guide->guidMaskType = GuidMaskType::Box;
  guide->Init(1);
  guide->SetGuideBtnPos(Element({0, 0}, {200, 200}));
  EXPECT_TRUE(guide->guideBtn()
                  ->gameObject()
                  ->transform()
                  ->parent()
                  ->gameObject()
                  ->FindChild("BoxGuide")
                  ->activeSelf());
  EXPECT_FALSE(guide->guidanceController()->gameObject()->activeSelf());
  Seconds(2);
  EXPECT_FALSE(guide->guideView()->guideBtn()->interactable());
}

TEST_F(GuideTest, WithoutAFreeEnvelopeStep5ShowsAndGetsTheTipOfStep7) {
  GuideController* guide = MakeGuide(true);  // the real scripts: the farm script holds it
  GuideView* view = guide->guideView();
  NotingSteps(*view->guideCenter());
  guide->Init(1);
  ASSERT_EQ(view->guideCenter()->landGuide()->serverdata(), 0);
  view->index = 5;
  view->GuideFun();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0], (std::pair<int, std::string>{5, view->guideCenter()->GetTipMsg(7)}));
  view->isNext = true;  // once moved on, the step gets the next step's tip as any other
  view->index = 5;
  view->GuideFun();
  EXPECT_EQ(calls[1], (std::pair<int, std::string>{5, view->guideCenter()->GetTipMsg(6)}));
}

}  // namespace

namespace {

TEST(AutoGuideRound, KindsAreTriedInTurnAndTheNextRoundStartsPastTheSuccess) {
  using K = GuideClickType;
  struct Case {
    K start;
    std::vector<K> succeed;  // the kinds whose try places the hint
    std::vector<K> tried;
    K next;
  };
  const Case cases[] = {
      {K::FactoryClick, {K::FactoryClick}, {K::FactoryClick}, K::Collect_N},
      // Lands full, locked or off screen: the round goes on to an animal.
      {K::FactoryClick, {K::Collect_N}, {K::FactoryClick, K::Collect_N}, K::CrabClick},
      {K::CrabClick, {K::_UI}, {K::CrabClick, K::CarClick, K::_UI}, K::NONE},
      // Nothing to hint at: the round ends at the last kind and starts over next time.
      {K::CarClick, {}, {K::CarClick, K::_UI}, K::FactoryClick},
      {K::NONE, {K::FactoryClick}, {}, K::FactoryClick},
  };
  for (const Case& c : cases) {
    std::vector<K> tried;
    const K next = AutoGuide::Round(c.start, [&](K k) {
      tried.push_back(k);
      return std::find(c.succeed.begin(), c.succeed.end(), k) != c.succeed.end();
    });
    EXPECT_EQ(tried, c.tried) << static_cast<int>(c.start);
    EXPECT_EQ(next, c.next) << static_cast<int>(c.start);
  }
}

}  // namespace
