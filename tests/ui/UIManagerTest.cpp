// The view manager: layers, opening and closing, the cache, the opening events and the switch.
#include <gtest/gtest.h>

#include <algorithm>

#include "UiGameFixture.h"
#include "core/LifeCycle.h"
#include "platform/ui/Canvas.h"
#include "ui/SkeletonView.h"
#include "ui/TipView.h"
#include "ui/UIAnimation.h"
#include "ui/ViewTable.h"

using namespace game;
using platform::GameObject;
using ui_test::Journal;
using ui_test::NotingView;

namespace {

// Adds an event recorder to the shared UI fixture. The engine, the `ui` pointer and the frame
// stepping come from UiGameTest; the tests here step time by hand, so a check placed before a
// Seconds call sees what the call did at once, and a check after it sees what the animations led
// to.
class UIManagerTest : public ui_test::UiGameTest {
 protected:
  // Counts in the recorded list alone, so a zero has meaning just for an id that was handed to
  // Listen beforehand.
  int Dispatched(EventMsgID id) {
    int n = 0;
    for (auto& line : events)
      if (line == static_cast<int>(id)) ++n;
    return n;
  }
  // The listener captures this fixture and writes to its `events`, so it must not be run after the
  // test object is gone. Call it before the action under test, since earlier dispatches are not
  // recorded.
  void Listen(EventMsgID id) {
    MessageManager::Inst()->AddListener(
        id, [this, id](const MsgArgs&) { events.push_back(static_cast<int>(id)); });
  }
  std::vector<int> events;
};

TEST_F(UIManagerTest, TheRootHasItsLayersStartPictureTimerParentAndUICamera) {
  GameObject* root = ui->Canvas();
  ASSERT_NE(root, nullptr);
  // The loop runs up to COUNT, so a layer added before COUNT is checked with no change here. The
  // null check is an ASSERT because the next two lines dereference the node.
  for (int i = 0; i < static_cast<int>(UILayer::COUNT); ++i) {
    auto layer = static_cast<UILayer>(i);
    ASSERT_NE(Layer(layer), nullptr) << ToString(layer);
    EXPECT_EQ(Layer(layer)->transform()->parent(), root->transform());
    EXPECT_EQ(Layer(layer)->name(), ToString(layer));
  }
  ASSERT_NE(ui->StartNoNetImg(), nullptr);
  EXPECT_NE(root->FindChild("TimeUI"), nullptr);
  ASSERT_NE(Global::Inst()->UICamera(), nullptr);
  EXPECT_TRUE(Global::Inst()->UICamera()->transform()->IsChildOf(root->transform()));
  // The root scales with the window from a portrait phone's reference resolution.
  auto* canvas = root->GetComponent<platform::Canvas>();
  EXPECT_EQ(canvas->referenceResolution, (platform::Vector2{1080, 1920}));
  EXPECT_TRUE(canvas->scaleWithScreenSize);
}

// The order of the calls is what is tested: ShowStartNoNetImg works before HideStartNoNetImg has
// been called, and the same call has no effect after it.
TEST_F(UIManagerTest, TheNoNetworkPictureShowsOnlyAfterAFailureAndNotAfterTheConfiguration) {
  GameObject* img = ui->StartNoNetImg();
  ASSERT_NE(img, nullptr);
  EXPECT_FALSE(img->activeSelf()) << "not while the first request is on the wire";
  ui->ShowStartNoNetImg();  // a request failed
  EXPECT_TRUE(img->activeSelf());
  ui->HideStartNoNetImg();  // the configuration arrived
  EXPECT_FALSE(img->activeSelf());
  ui->ShowStartNoNetImg();  // a later failure belongs to the no-network tip alone
  EXPECT_FALSE(img->activeSelf());
}

TEST_F(UIManagerTest, EveryPathHasItsLayerAndAnUnknownPathCountsAsBase) {
  // This number is written by hand and must change together with the configured paths. The loop
  // below then compares each row of the view table with the layer that the manager reports.
  EXPECT_EQ(UILayerConfig::Layers().size(), 42u);
  for (const ViewTableRow& row : ViewTable())
    EXPECT_EQ(ui->GetLayer(row.path), row.layer) << row.path;
  // The path has MIDDLE_UI in its text and still gives BASE_UI, which shows that the layer comes
  // from the configuration and is not read out of the path.
  EXPECT_EQ(ui->GetLayer("UI/MIDDLE_UI/NoSuchView"), UILayer::BASE_UI);
  EXPECT_TRUE(log.Contains("当前预制未初始化层级配置，预制路径：UI/MIDDLE_UI/NoSuchView"));
}

TEST_F(UIManagerTest, OpeningOnALayerClosesItsOpenViewAfterTheHideAnimation) {
  ui->ShowMidView(UIPath::DAILYTASKVIEW);
  // 0.4 s is 20 frames of 0.02 s, enough for the show animation to end, so the hide that follows
  // starts from a view at rest.
  Seconds(0.4f);
  GameObject* task = ui->GetViewObject(UIPath::DAILYTASKVIEW);
  ASSERT_TRUE(ui->IsShow(UIPath::DAILYTASKVIEW));
  ASSERT_NE(task->FindChild("parent"), nullptr);
  auto* bg = dynamic_cast<platform::RectTransform*>(task->FindChild("parent")->transform());
  ASSERT_NE(bg, nullptr);
  // Moving the panel off its origin gives the last check its force: without this, a position of
  // (0, 0) could simply mean that nothing had moved it.
  bg->SetAnchoredPosition({30, 40});  // moved by the view after showing

  ui->ShowMidView(UIPath::CHIPVIEW);
  // The task view plays its 0.2 s hide animation first; the chip view waits for it.
  Seconds(0.1f);
  EXPECT_TRUE(task->activeSelf());
  EXPECT_FALSE(ui->IsShow(UIPath::CHIPVIEW));
  // 5 frames and 8 more make 0.26 s, which is past the 0.2 s hide with a few frames to spare for
  // the waiting view to open.
  Seconds(0.16f);
  EXPECT_FALSE(task->activeSelf());
  EXPECT_TRUE(ui->IsShow(UIPath::CHIPVIEW));
  // The closed view has left the stack; it is not kept beneath the new one.
  EXPECT_EQ(ui->Stack(UILayer::MIDDLE_UI), (std::vector<std::string>{UIPath::CHIPVIEW}));
  // The hidden panel is back where it started, ready for its next showing.
  EXPECT_EQ(bg->anchoredPosition(), (platform::Vector2{0, 0}));
}

TEST_F(UIManagerTest, OpeningOnOneLayerLeavesTheOtherLayersAlone) {
  // ShowView picks the layer from the path, so these three calls land on the base, middle and top
  // layers and none has a reason to close another.
  ui->ShowView(UIPath::GAMEVIEW);
  ui->ShowView(UIPath::CHIPVIEW);
  ui->ShowView(UIPath::REWARDVIEW);
  Seconds(0.4f);
  EXPECT_TRUE(ui->IsShow(UIPath::GAMEVIEW));
  EXPECT_TRUE(ui->IsShow(UIPath::CHIPVIEW));
  EXPECT_TRUE(ui->IsShow(UIPath::REWARDVIEW));
  EXPECT_EQ(ui->GetViewObject(UIPath::REWARDVIEW)->transform()->parent(),
            Layer(UILayer::TOP_UI)->transform());

  ui->HideTopView(UIPath::REWARDVIEW);
  // Five frames are enough for this view, whereas the chip view would still be in its 0.2 s hide
  // animation at that point.
  Seconds(0.1f);
  EXPECT_FALSE(ui->IsShow(UIPath::REWARDVIEW));
  EXPECT_TRUE(ui->IsShow(UIPath::CHIPVIEW));
  EXPECT_TRUE(ui->IsShow(UIPath::GAMEVIEW));
  EXPECT_TRUE(ui->Stack(UILayer::TOP_UI).empty());
  EXPECT_EQ(ui->Stack(UILayer::MIDDLE_UI), (std::vector<std::string>{UIPath::CHIPVIEW}));
}

TEST_F(UIManagerTest, ASecondOpeningReusesTheCachedViewWithoutInitialisingItAgain) {
  // Bound before the first opening, so that the object is built with NotingView, whose `inits`
  // counter is checked below.
  BindNoting(UIPath::CHIPVIEW);
  ui->ShowMidView(UIPath::CHIPVIEW);
  GameObject* first = ui->GetViewObject(UIPath::CHIPVIEW);
  ui->ShowMidView(UIPath::DAILYTASKVIEW);  // a later sibling under the same layer
  Seconds(0.5f);
  // Taken once both views exist. The chip view is the earlier sibling, so a reopening that moved
  // it to the end of the layer would change this index.
  int index = first->transform()->GetSiblingIndex();
  ui->HideMidView(UIPath::DAILYTASKVIEW);
  Seconds(0.5f);

  ui->ShowMidView(UIPath::CHIPVIEW);
  Seconds(0.5f);
  EXPECT_EQ(ui->GetViewObject(UIPath::CHIPVIEW), first);
  EXPECT_TRUE(first->activeSelf());
  EXPECT_EQ(NotingView::inits, 1);
  EXPECT_EQ(first->GetComponents<NotingView>().size(), 1u);
  EXPECT_EQ(first->transform()->GetSiblingIndex(), index);
  // Two children for two paths: the closed view stayed under the layer and the reopening made no
  // second copy.
  EXPECT_EQ(Layer(UILayer::MIDDLE_UI)->children().size(), 2u);
}

TEST_F(UIManagerTest, TheOpeningEventArrivesOnceTheViewIsShown) {
  BindNoting(UIPath::REWARDVIEW);
  ui->ShowViewWithListener(UIPath::REWARDVIEW, EventMsgID::EVENT_GAME_GET_REWARD, {7});
  // NotingView adds its listener while it initialises, so an event sent before that would leave no
  // line here. The 7 is the argument passed to the opening, and "shown" is the view's own active
  // state at the moment of delivery. No frame is stepped, so all of this happens inside the
  // opening call.
  EXPECT_EQ(Journal(), (std::vector<std::string>{"view.UpdateFun", "reward:7:shown"}));
  EXPECT_EQ(ui->ShowSlotCount(), 0u);
}

TEST_F(UIManagerTest, AnOpeningThatWaitsForAHideSendsItsEventWhenItCompletes) {
  BindNoting(UIPath::CHIPVIEW);
  ui->ShowMidView(UIPath::DAILYTASKVIEW);
  Seconds(0.4f);
  // NotingView notes just EVENT_GAME_GET_REWARD, so this other event has to be recorded through
  // Listen, and before the opening that sends it.
  Listen(EventMsgID::EVENT_GAME_GET_CHIPREWARD);
  ui->ShowViewWithListener(UIPath::CHIPVIEW, EventMsgID::EVENT_GAME_GET_CHIPREWARD, {1});
  // The task view is still playing its hide animation, so the opening has not completed and its
  // event has to wait with it.
  EXPECT_EQ(Dispatched(EventMsgID::EVENT_GAME_GET_CHIPREWARD), 0);
  Seconds(0.3f);
  EXPECT_TRUE(ui->IsShow(UIPath::CHIPVIEW));
  EXPECT_EQ(Dispatched(EventMsgID::EVENT_GAME_GET_CHIPREWARD), 1);
}

TEST_F(UIManagerTest, WhileTheSwitchIsOffNothingOpensClosesOrIsSentLater) {
  // Opened while the switch is still on, so that the later HideMidView has an open view to leave
  // untouched.
  ui->ShowMidView(UIPath::CHIPVIEW);
  Listen(EventMsgID::EVENT_GAME_GET_REWARD);
  ui->ison = false;
  ui->ShowViewWithListener(UIPath::REWARDVIEW, EventMsgID::EVENT_GAME_GET_REWARD, {1});
  ui->ShowTopView(UIPath::CHIPRULEVIEW);
  ui->HideMidView(UIPath::CHIPVIEW);
  Seconds(0.5f);
  EXPECT_FALSE(ui->IsShow(UIPath::REWARDVIEW));
  EXPECT_FALSE(ui->IsShow(UIPath::CHIPRULEVIEW));
  EXPECT_TRUE(ui->IsShow(UIPath::CHIPVIEW));
  // The refused opening left no entry behind. The part below confirms it from outside, because a
  // kept entry would be run by the next opening that succeeds.
  EXPECT_EQ(ui->ShowSlotCount(), 0u);

  ui->ison = true;
  ui->ShowTopView(UIPath::GUIDEENDVIEW);
  Seconds(0.5f);
  EXPECT_TRUE(ui->IsShow(UIPath::GUIDEENDVIEW));
  EXPECT_EQ(Dispatched(EventMsgID::EVENT_GAME_GET_REWARD), 0);
}

// Mended: the event of an opening that did nothing used to wait in the show slot and go out,
// with its old arguments, when any other view opened next.
TEST_F(UIManagerTest, OpeningAnOpenViewSendsNoEventThenOrAtTheNextOpening) {
  BindNoting(UIPath::REWARDVIEW);
  ui->ShowTopView(UIPath::REWARDVIEW);
  // Drops the lines of the first showing, so whatever appears from here on was caused by the
  // second request.
  Journal().clear();
  ui->ShowViewWithListener(UIPath::REWARDVIEW, EventMsgID::EVENT_GAME_GET_REWARD, {5});
  EXPECT_EQ(ui->ShowSlotCount(), 0u);
  // The reward view stays open and listening while views open on two other layers, so an event
  // held back from the refused request would show up in the journal.
  ui->ShowMidView(UIPath::CHIPVIEW);
  ui->ShowBaseView(UIPath::GAMEVIEW);
  EXPECT_TRUE(Journal().empty());

  // Listeners added for every opening still fire at the next one.
  std::vector<std::string> shown;
  ui->AddShowListener([&](const std::string& path) { shown.push_back(path); });
  ui->ShowTopView(UIPath::REWARDVIEW);  // open: nothing happens, the listener waits
  ui->ShowMidView(UIPath::SIGNINVIEW);
  Seconds(0.5f);
  // One entry, with the path that really opened: the request for the open view neither ran the
  // listener nor used it up. The wait gives the chip view time to hide first, since both belong to
  // the middle layer.
  EXPECT_EQ(shown, (std::vector<std::string>{UIPath::SIGNINVIEW}));
}

TEST_F(UIManagerTest, ClosingWhatIsNotOpenOnlyFiresTheHideSlotOfANonEmptyStack) {
  int hides = 0;
  ui->AddHideListener([&](const std::string&) { ++hides; });
  ui->HideMidView(UIPath::CHIPVIEW);  // empty stack: nothing at all
  Seconds(0.1f);
  EXPECT_EQ(hides, 0);
  // The listener is still in the slot, which is why the same one can fire in the next part without
  // being added again.
  EXPECT_EQ(ui->HideSlotCount(), 1u);

  ui->ShowMidView(UIPath::DAILYTASKVIEW);
  Seconds(0.4f);
  // The chip view is not open, but the middle stack now holds the task view. That is enough to run
  // the hide slot, at once, while the task view itself stays open.
  ui->HideMidView(UIPath::CHIPVIEW);
  EXPECT_EQ(hides, 1);
  Seconds(0.4f);
  EXPECT_TRUE(ui->IsShow(UIPath::DAILYTASKVIEW));
  EXPECT_EQ(ui->Stack(UILayer::MIDDLE_UI), (std::vector<std::string>{UIPath::DAILYTASKVIEW}));

  bool called = false;
  ui->AddHideViewWithListener(UILayer::MIDDLE_UI, UIPath::DAILYTASKVIEW, [&] { called = true; });
  ui->HideMidView(UIPath::DAILYTASKVIEW);
  // No frame is stepped between the hide and this check, so the callback must run inside the
  // HideMidView call and not after the hide animation.
  EXPECT_TRUE(called);
}

TEST_F(UIManagerTest, AClickOnAButtonRunsItsActionThenTheRefreshes) {
  BindNoting(UIPath::CHIPVIEW);
  ui->ShowMidView(UIPath::CHIPVIEW);
  Seconds(0.5f);
  // Clears the refreshes of the opening, so the journal starts with the click.
  Journal().clear();
  Tap(ui->GetViewObject(UIPath::CHIPVIEW)->FindChild("bg/close"));
  // The journal is compared as a whole, so a refresh too many fails just like one too few: one of
  // the view and two of the controller, all after the action.
  EXPECT_EQ(Journal(), (std::vector<std::string>{"close.action", "view.UpdateFun",
                                                 "controller.UpdateFun", "controller.UpdateFun"}));
}

// Two different failures: the first path is known but has no classes bound to it, the second has
// nothing to load. Both must leave the manager as it was.
TEST_F(UIManagerTest, APathWithoutBindingOrResourceFailsAndLeavesNothingBehind) {
  ui->ShowView(UIPath::ANIMALSUIEVENTVIEW);
  EXPECT_TRUE(log.Contains("当前数据中未包含路径：UI/BASE_UI/AnimalsUIEventView"));
  EXPECT_TRUE(Layer(UILayer::BASE_UI)->children().empty());
  EXPECT_TRUE(ui->Stack(UILayer::BASE_UI).empty());

  ui->ShowMidView("UI/MIDDLE_UI/NoSuchView");
  EXPECT_TRUE(log.Contains("打开界面失败，路径：UI/MIDDLE_UI/NoSuchView"));
  // This lookup returns null and logs the message that the next line searches for, so keep the two
  // in this order.
  EXPECT_EQ(ui->GetViewObject("UI/MIDDLE_UI/NoSuchView"), nullptr);
  EXPECT_TRUE(log.Contains("当前预制为在uimanager管理当中,path:UI/MIDDLE_UI/NoSuchView"));
}

TEST_F(UIManagerTest, EveryPathOfTheViewTableLoadsAndEveryBoundOneOpensAndCloses) {
  for (const ViewTableRow& row : ViewTable()) {
    // Names the row in the report of a failure, since the loop runs the same checks for each path.
    SCOPED_TRACE(row.path);
    // Comes before the skip below, so paths without bound classes are still checked for a loadable
    // template.
    ASSERT_NE(LoadManager::Inst()->LoadTemplate(row.path), nullptr);
    if (!row.bound) continue;
    ui->ShowView(row.path);
    Seconds(0.4f);
    ASSERT_TRUE(ui->IsShow(row.path));
    GameObject* view = ui->GetViewObject(row.path);
    EXPECT_EQ(view->transform()->parent(), Layer(row.layer)->transform());
    EXPECT_NE(view->GetComponent<IView>(), nullptr);
    EXPECT_NE(view->GetComponent<IController>(), nullptr);
    // Closing each view before the next row keeps the rows apart; otherwise an opening on the same
    // layer would first have to wait for the previous view to hide.
    ui->HideView(row.path);
    Seconds(0.4f);
    EXPECT_FALSE(ui->IsShow(row.path));
  }
  EXPECT_FALSE(log.Contains(platform::LogLevel::Error, ""));
}

TEST_F(UIManagerTest, AStandInViewClosesByItsCloseButton) {
  // No test class is bound here, so the click must close the view through the classes that the
  // view table gives this path.
  ui->ShowMidView(UIPath::TJHCVIEW);
  Seconds(0.5f);
  Tap(ui->GetViewObject(UIPath::TJHCVIEW)->FindChild("bg/close"));
  Seconds(0.3f);
  EXPECT_FALSE(ui->IsShow(UIPath::TJHCVIEW));
  EXPECT_TRUE(ui->Stack(UILayer::MIDDLE_UI).empty());
}

TEST_F(UIManagerTest, TheStartUpMakesTheLayerManagerInItsSlotAndBindsTheViewTable) {
  // SetUp has already filled these singletons, so all of them are emptied to make sure that what
  // is found below was made by LifeCycleManager. The fixture's `ui` pointer was taken before the
  // reset and is not used in this test.
  LifeCycleConfig::Reset();
  LifeCycleAddConfig::ClearRegistrations();
  UIManager::ResetForTests();
  UILayerMgr::ResetForTests();
  BindUtil::ResetForTests();
  // Registered in the opposite order to the one expected below, which shows that the order of
  // creation does not follow the order of registration.
  InitCustomAttributes::RegisterStartupStep();
  UILayerMgr::RegisterStartupStep();
  LifeCycleManager::Inst()->Init();
  std::vector<std::string> made;
  for (auto& o : LifeCycleManager::Inst()->startupObjects()) made.push_back(o.typeName);
  EXPECT_EQ(made, (std::vector<std::string>{"UILayerMgr", "InitCustomAttributes"}));
  EXPECT_NE(UILayerMgr::Inst()->GetLayerTrans(UIPath::TIPVIEW), nullptr);

  const auto* tip = BindUtil::GetType(UIPath::TIPVIEW);
  ASSERT_NE(tip, nullptr);
  // Two classes are bound to the path: the view at position 0 and its controller at position 1.
  ASSERT_EQ(tip->size(), 2u);
  EXPECT_EQ(*(*tip)[0].type, typeid(TipView));
  EXPECT_EQ(*(*tip)[1].type, typeid(TipViewController));
  EXPECT_EQ(BindUtil::GetType(UIPath::SIGNINITEMVIEW), nullptr);
  // Takes out the steps registered above, so they are not left for the tests that follow.
  LifeCycleAddConfig::ClearRegistrations();
}

TEST_F(UIManagerTest, ARealClassTakesTheStandInsPlaceWhicheverComesFirst) {
  // Dereferences the result of GetType, which is null for a path without classes, so use it just
  // with bound paths.
  auto names = [](const char* path) {
    std::vector<std::string> out;
    for (auto& c : *BindUtil::GetType(path)) out.push_back(c.name);
    return out;
  };
  // The stand-ins came first (the view table); the real classes replace them.
  BindUtil::Bind({UIPath::CHIPVIEW, 1}, BindClass::Of<ui_test::NotingController>());
  // The controller, number 1, was bound before the view, number 0, and the list still has the view
  // first: the number decides the order, not the sequence of calls.
  BindUtil::Bind({UIPath::CHIPVIEW, 0}, BindClass::Of<NotingView>());
  EXPECT_EQ(names(UIPath::CHIPVIEW), (std::vector<std::string>{"NotingView", "NotingController"}));
  // A stand-in arriving after a real class is not added.
  BindUtil::Bind({UIPath::CHIPVIEW, 0}, BindClass::Of<SkeletonView>());
  // Binding a class that is already there must not add it a second time either, so the list stays
  // at two names.
  BindUtil::Bind({UIPath::CHIPVIEW, 0}, BindClass::Of<NotingView>());
  EXPECT_EQ(names(UIPath::CHIPVIEW), (std::vector<std::string>{"NotingView", "NotingController"}));
}

}  // namespace
