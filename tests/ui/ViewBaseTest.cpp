// Views and controllers: show and hide steps, sub-views and sub-controllers, part lookup.
#include <gtest/gtest.h>

#include "UiGameFixture.h"
#include "platform/ui/Selectable.h"
#include "ui/SkeletonView.h"

using namespace game;
using platform::GameObject;
using ui_test::Journal;

namespace {

// Has no members of its own; it groups these tests under their own name and takes the UI root, the
// layers and the frame stepping from UiGameTest.
class ViewBaseTest : public ui_test::UiGameTest {};

// A view or controller that notes each call under its object's name.
template <class Base>
class Noting : public Base {
 public:
  // Each override writes its line before calling the base, so a parent's line stands before the
  // lines of the children that the base call drives. `this->` is required because name() comes
  // from the template parameter.
  void Init() override {
    Journal().push_back(this->name() + ".Init");
    Base::Init();
  }
  void Show() override {
    Journal().push_back(this->name() + ".Show");
    Base::Show();
  }
  void Hide() override {
    Journal().push_back(this->name() + ".Hide");
    Base::Hide();
  }
  void UpdateFun() override {
    Journal().push_back(this->name() + ".UpdateFun");
    Base::UpdateFun();
  }

 protected:
  // Does nothing, so the journal holds just the noted calls.
  void InitChild() override {}
};
using NotedView = Noting<ViewBase>;
using NotedController = Noting<ControllerBase>;

TEST_F(ViewBaseTest, AViewWithoutAnimationsShowsAndHidesAtOnce) {
  ui->ShowBaseView(UIPath::GAMEVIEW);
  auto* view = ui->GetViewObject<SkeletonView>(UIPath::GAMEVIEW);
  ASSERT_NE(view, nullptr);
  // No frame has been stepped since the opening: a view without animations is complete when the
  // call returns.
  EXPECT_TRUE(view->isUIAnimationComplete);
  ui->HideBaseView(UIPath::GAMEVIEW);
  EXPECT_FALSE(view->gameObject()->activeSelf());
  EXPECT_EQ(view->HideDailyTime(), 0);
  // Hiding clears the flag, so it cannot be left over from this showing when the view opens again.
  EXPECT_FALSE(view->isUIAnimationComplete);
}

TEST_F(ViewBaseTest, TheShowAnimationMustEndBeforeTheViewCountsAsShownAndHidingAnimatesToo) {
  ui->ShowMidView(UIPath::CHIPVIEW);
  auto* view = ui->GetViewObject<SkeletonView>(UIPath::CHIPVIEW);
  ASSERT_NE(view, nullptr);
  // 10 frames in, the animation is still running; 7 more make 0.34 s and it has ended. Its length
  // therefore has to stay between these two points for the test to pass.
  Seconds(0.2f);
  EXPECT_FALSE(view->isUIAnimationComplete);
  Seconds(0.14f);
  EXPECT_TRUE(view->isUIAnimationComplete);

  ui->HideMidView(UIPath::CHIPVIEW);
  EXPECT_FLOAT_EQ(view->HideDailyTime(), 0.2f);
  // The flag drops as soon as hiding starts, but the object stays active until the animation is
  // over, as the check after 13 frames (0.26 s) confirms.
  EXPECT_FALSE(view->isUIAnimationComplete);
  EXPECT_TRUE(view->gameObject()->activeSelf());
  Seconds(0.26f);
  EXPECT_FALSE(view->gameObject()->activeSelf());
}

TEST_F(ViewBaseTest, SubViewsOnDirectChildrenAreDrivenByTheirParentInactiveOnesIncluded) {
  GameObject* panel = GameObject::Create("panel", Layer(UILayer::MIDDLE_UI)->transform());
  GameObject* a = GameObject::Create("a", panel->transform());
  GameObject::Create("plain", panel->transform());
  GameObject* b = GameObject::Create("b", panel->transform());
  GameObject* deep = GameObject::Create("deep", b->transform());
  a->AddComponent<NotedView>();
  b->AddComponent<NotedView>();
  deep->AddComponent<NotedView>();  // not a direct child: b drives it, not the panel
  // Made inactive before Init, to show that the search for sub-views does not skip inactive
  // children.
  a->SetActive(false);
  auto* view = panel->AddComponent<NotedView>();

  view->Init();
  // Depth first: b initialises its own sub-view before control returns to the panel. The child
  // "plain" has no view and leaves no line.
  EXPECT_EQ(Journal(), (std::vector<std::string>{"panel.Init", "a.Init", "b.Init", "deep.Init"}));
  Journal().clear();
  view->Show();  // each sub-view shows (and so redraws) itself, then the panel redraws them all
  // `deep` is refreshed three times: by its own Show, by the refresh that ends b's Show, and by
  // the panel's refresh that comes down through b.
  EXPECT_EQ(Journal(), (std::vector<std::string>{"panel.Show", "a.Show", "a.UpdateFun", "b.Show",
                                                 "deep.Show", "deep.UpdateFun", "b.UpdateFun",
                                                 "deep.UpdateFun", "panel.UpdateFun", "a.UpdateFun",
                                                 "b.UpdateFun", "deep.UpdateFun"}));
  // Showing the panel also activated the sub-view that had been switched off.
  EXPECT_TRUE(a->activeSelf());
  // Hiding an inactive view still hides its sub-views, and it stays inactive.
  panel->SetActive(false);
  Journal().clear();
  view->Hide();
  EXPECT_EQ(Journal(), (std::vector<std::string>{"panel.Hide", "a.Hide", "b.Hide", "deep.Hide"}));
  EXPECT_FALSE(panel->activeSelf());

  Journal().clear();
  view->Reacquire();  // appends: each sub-view is now listed twice
  // The panel's list now reads a, b, a, b, and all of it is initialised again. `deep` appears once
  // under each b.Init, so two sub-views give six lines.
  EXPECT_EQ(Journal(), (std::vector<std::string>{"a.Init", "b.Init", "deep.Init", "a.Init",
                                                 "b.Init", "deep.Init"}));
}

TEST_F(ViewBaseTest, AControllerDrivesTheActiveControllersBelowItAndRefreshesOnlyActiveButtons) {
  GameObject* panel = GameObject::Create("panel", Layer(UILayer::MIDDLE_UI)->transform());
  GameObject* on = GameObject::Create("on", panel->transform());
  GameObject* off = GameObject::Create("off", panel->transform());
  GameObject* deep = GameObject::Create("deep", on->transform());
  // `deep` sits two levels down, under an object that has no controller, and the panel must still
  // find it. Sub-views differ: there, each parent drives just its direct children.
  deep->AddComponent<NotedController>();
  off->AddComponent<NotedController>();
  // Switched off before Init, so neither its controller nor its button is taken up.
  off->SetActive(false);
  auto* onButton = on->AddComponent<platform::Button>();
  auto* offButton = off->AddComponent<platform::Button>();
  auto* controller = panel->AddComponent<NotedController>();

  controller->Init();
  EXPECT_EQ(Journal(), (std::vector<std::string>{"panel.Init", "deep.Init"}));
  // Init itself adds the one listener that makes a click refresh the controllers. The inactive
  // button gets none.
  EXPECT_EQ(onButton->onClick.Count(), 1u);
  EXPECT_EQ(offButton->onClick.Count(), 0u);

  Journal().clear();
  controller->AddUpdateListener([] { Journal().push_back("listener"); });
  onButton->onClick.Invoke();
  // The added listener runs first and the refresh then goes from the panel down, so a listener can
  // change data that the refresh will read.
  EXPECT_EQ(Journal(), (std::vector<std::string>{"listener", "panel.UpdateFun", "deep.UpdateFun"}));
}

TEST_F(ViewBaseTest, PartsAreFoundByNameOrPathOnceAndMissingOnesAreLogged) {
  GameObject* panel = GameObject::Create("panel", Layer(UILayer::MIDDLE_UI)->transform());
  GameObject* bg = GameObject::Create("bg", panel->transform());
  GameObject* label = GameObject::Create("label", bg->transform());
  label->AddComponent<platform::Text>();
  auto* util = panel->AddComponent<UiUtil>();
  util->Init();

  UiUtilData* byPath = util->Get("bg/label");
  ASSERT_NE(byPath, nullptr);
  // The second lookup returns the same record, not a new one, so callers may hold on to the
  // pointer.
  EXPECT_EQ(util->Get("bg/label"), byPath);
  EXPECT_EQ(byPath->Go.get(), label);
  byPath->SetText(12);
  EXPECT_EQ(byPath->Text->text(), "12");
  byPath->SetText(1.5f);
  EXPECT_EQ(byPath->Text->text(), "1.5");
  // Without a name, the record is that of the object which carries the UiUtil.
  EXPECT_EQ(util->Get()->Go.get(), panel);

  EXPECT_EQ(util->Get("bg/none"), nullptr);
  EXPECT_TRUE(log.Contains("无法按照路径查找到物体，路径为：bg/none"));
  // The object exists but has no Text, Image or Slider, so Get succeeds and each setter logs and
  // returns. A path that is not found gives null instead, and a call chained to it would
  // dereference that.
  util->Get("bg")->SetText("x");
  EXPECT_TRUE(log.Contains("当前物体上没有Text组件，物体名称为bg"));
  util->Get("bg")->SetSprite("x");
  EXPECT_TRUE(log.Contains("当前物体上没有image组件，物体名称为bg"));
  util->Get("bg")->SetSlider(1);
  EXPECT_TRUE(log.Contains("当前物体上没有Slider组件，物体名称为bg"));

  // A second Init (the controller's) leaves records already handed out usable.
  util->Init();
  byPath->SetText(3);
  EXPECT_EQ(label->GetComponent<platform::Text>()->text(), "3");
}

// Mended: two direct children of one name used to make the part lookup fail for the whole view.
TEST_F(ViewBaseTest, TwoChildrenOfOneNameLeaveTheFirstUnderThatName) {
  GameObject* panel = GameObject::Create("panel", Layer(UILayer::MIDDLE_UI)->transform());
  GameObject* first = GameObject::Create("item", panel->transform());
  GameObject::Create("item", panel->transform());
  // Placed after the repeated name, so finding it shows that the scan went on past the duplicate.
  GameObject* other = GameObject::Create("other", panel->transform());
  auto* view = panel->AddComponent<NotedView>();
  view->Init();
  UiUtil* util = view->Util();
  // Three children give two records: the second "item" is left out, with a warning, and the name
  // keeps pointing to the first.
  EXPECT_EQ(util->Count(), 2u);
  EXPECT_EQ(util->Get("item")->Go.get(), first);
  EXPECT_EQ(util->Get("other")->Go.get(), other);
  EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "子物体名称重复"));
}

}  // namespace
