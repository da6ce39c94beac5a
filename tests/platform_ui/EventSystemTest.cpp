/*
 * Checks which UI object a screen point hits and which pointer events follow from it. Boxes with
 * an Image serve as targets, and a probe component on some of them writes the events it gets into
 * the fixture's journal, so one string comparison covers order, receiver and count. Raycast cases
 * query the raycaster directly; the others feed pointer input through the fixture helpers or the
 * input queue and let frames process it. The last case adds a scroll area, where a drag has to
 * take the press away from a button.
 */
#include <gtest/gtest.h>

#include <string>

#include "UiFixture.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Selectable.h"

using namespace platform;

namespace {

// Writes every pointer event it receives into a shared journal.
class Probe : public Component,
              public IPointerDownHandler,
              public IPointerUpHandler,
              public IPointerClickHandler,
              public IPointerEnterHandler,
              public IPointerExitHandler {
 public:
  // Not owned. It must be set before the first event arrives, since Note writes through it
  // unchecked; Listen does this right after adding the component.
  std::string* journal = nullptr;
  void OnPointerDown(PointerEventData&) override { Note("down"); }
  void OnPointerUp(PointerEventData&) override { Note("up"); }
  void OnPointerClick(PointerEventData&) override { Note("click"); }
  void OnPointerEnter(PointerEventData&) override { Note("enter"); }
  void OnPointerExit(PointerEventData&) override { Note("exit"); }

 private:
  // An entry reads like "a.down ", with a trailing space, so the expected strings end in one as
  // well.
  void Note(const char* what) { *journal += name() + "." + what + " "; }
};

class UiEvents : public testing_support::UiTest {
 protected:
  // The Image is what makes the node something a raycast can hit.
  Image* Box(const std::string& name, Transform* parent, Vector2 pos, Vector2 size) {
    return Node(name, parent, pos, size)->gameObject()->AddComponent<Image>();
  }
  Probe* Listen(Component* on) {
    auto* p = on->gameObject()->AddComponent<Probe>();
    p->journal = &journal;
    return p;
  }
  // A miss becomes null, so hits and misses can be compared in the same way.
  GameObject* Hit(Vector2 p) {
    UiRaycastResult r;
    return UiRaycaster::Raycast(p, r) ? r.gameObject : nullptr;
  }
  std::string journal;
};

// Screen position of a box placed at {0, 0} under the root; offsets from it match the anchored
// positions used below.
const Vector2 kCentre{540, 960};

TEST_F(UiEvents, RaycastFindsTheTopmostTargetAndSkipsWhatCannotBeHit) {
  Image* back = Box("back", root, {0, 0}, {400, 400});
  Image* front = Box("front", root, {0, 0}, {200, 200});  // later sibling: drawn on top
  Image* label = Box("label", front->transform(), {0, 0}, {50, 50});
  // A child is drawn over its parent, so the label wins over the box that holds it.
  EXPECT_EQ(Hit(kCentre), label->gameObject());
  label->raycastTarget = false;
  EXPECT_EQ(Hit(kCentre), front->gameObject());
  front->gameObject()->SetActive(false);
  EXPECT_EQ(Hit(kCentre), back->gameObject());
  front->gameObject()->SetActive(true);
  auto* group = front->gameObject()->AddComponent<CanvasGroup>();
  group->blocksRaycasts = false;
  EXPECT_EQ(Hit(kCentre), back->gameObject());
  group->blocksRaycasts = true;
  group->SetInteractable(false);  // still hit, only not interactable
  EXPECT_EQ(Hit(kCentre), front->gameObject());
  // 150 to the right is outside the front box, which reaches 100 from the centre, but inside the
  // back one, which reaches 200. At 250 both are missed.
  EXPECT_EQ(Hit({540 + 150, 960}), back->gameObject());
  EXPECT_EQ(Hit({540 + 250, 960}), nullptr);

  std::vector<UiRaycastResult> all;
  UiRaycaster::RaycastAll(kCentre, all);
  // Hits come topmost first. The label is absent because its raycastTarget is still off.
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0].gameObject, front->gameObject());
  EXPECT_EQ(all[1].gameObject, back->gameObject());
}

TEST_F(UiEvents, CanvasesAreHitBySortingOrderAndMasksClip) {
  auto* topObj = GameObject::Create("Top");
  auto* top = topObj->AddComponent<Canvas>();
  top->sortingOrder = 5;
  Frames(1);
  Image* high = Box("high", top->rectTransform(), {0, 0}, {100, 100});
  Image* low = Box("low", root, {0, 0}, {100, 100});
  EXPECT_EQ(Hit(kCentre), high->gameObject());
  // No frame runs in between: the raycast has to use the new order at once.
  top->sortingOrder = -1;
  EXPECT_EQ(Hit(kCentre), low->gameObject());

  // A nested canvas sorting on its own rises above its parent canvas' later siblings.
  auto* nestedNode = Node("nested", root, {0, 0}, {100, 100});
  Image* later = Box("later", root, {0, 0}, {100, 100});
  Image* inNested = Box("inNested", nestedNode, {0, 0}, {100, 100});
  // The nested node has no canvas yet, so plain sibling order decides and the later box covers it.
  EXPECT_EQ(Hit(kCentre), later->gameObject());
  auto* nc = nestedNode->gameObject()->AddComponent<Canvas>();
  nc->overrideSorting = true;
  nc->sortingOrder = 1;
  EXPECT_EQ(Hit(kCentre), inNested->gameObject());

  RectTransform* viewport = Node("viewport", root, {0, -500}, {100, 100});
  viewport->gameObject()->AddComponent<RectMask2D>();
  // The viewport spans y -550 to -450, and the item's centre lies at -500 + 200 = -300, so the
  // mask cuts it off there.
  Image* inside = Box("scrolledAway", viewport, {0, 200}, {100, 100});
  EXPECT_EQ(Hit({540, 960 - 300}), nullptr);  // the item is there, but outside its mask
  inside->rectTransform()->SetAnchoredPosition({0, 0});
  EXPECT_EQ(Hit({540, 960 - 500}), inside->gameObject());
}

TEST_F(UiEvents, ClickIsDownAndUpOnTheSameObjectAndGoesToTheFirstHandlerAbove) {
  Image* a = Box("a", root, {-200, 0}, {100, 100});
  Image* b = Box("b", root, {200, 0}, {100, 100});
  Image* icon = Box("icon", a->transform(), {0, 0}, {40, 40});  // no handler: a gets it
  Listen(a);
  Listen(b);
  // The icon is hit but handles nothing, so the events climb to its parent. Lifting the pointer
  // also ends the hover, hence the exit at the end.
  Tap({540 - 200, 960});
  EXPECT_EQ(journal, "a.enter a.down a.up a.click a.exit ");
  journal.clear();
  Press({540 - 200, 960});
  // Enter and exit follow the pointer, but up still goes to the object that took the down. As the
  // release is over another object, neither gets a click.
  MoveTo({540 + 200, 960});
  Release({540 + 200, 960});
  EXPECT_EQ(journal, "a.enter a.down a.exit b.enter a.up b.exit ");
  journal.clear();
  // A press and release inside one frame still click.
  Input::QueuePointerDown({540 - 200, 960});
  Input::QueuePointerUp({540 - 200, 960});
  Frames(1);
  EXPECT_EQ(journal, "a.enter a.down a.up a.click a.exit ");
  (void)icon;
}

TEST_F(UiEvents, ButtonsClickOnlyWhenInteractable) {
  Image* img = Box("btn", root, {0, 0}, {200, 100});
  auto* button = img->gameObject()->AddComponent<Button>();
  int clicks = 0;
  button->onClick.AddListener([&] { ++clicks; });
  TapOn(img->rectTransform());
  EXPECT_EQ(clicks, 1);

  // Held down without a release, so that the pressed state and its tint can be seen.
  Press(kCentre);
  EXPECT_TRUE(button->isPressed());
  EXPECT_EQ(img->tint(), button->colors.pressedColor);
  Release(kCentre);
  EXPECT_EQ(img->tint(), button->colors.normalColor);
  EXPECT_EQ(clicks, 2);

  button->SetInteractable(false);
  Tap(kCentre);
  EXPECT_EQ(clicks, 2);
  EXPECT_EQ(img->tint(), button->colors.disabledColor);
  button->SetInteractable(true);
  // A group on an ancestor switches the button off as well, although the button's own flag is
  // still on. IsInteractable reports the combined result.
  auto* group = root->gameObject()->AddComponent<CanvasGroup>();
  group->SetInteractable(false);
  Tap(kCentre);
  EXPECT_EQ(clicks, 2);
  EXPECT_FALSE(button->IsInteractable());
  EXPECT_EQ(img->tint(), button->colors.disabledColor);
  group->SetInteractable(true);
  Tap(kCentre);
  EXPECT_EQ(clicks, 3);

  // Copies do not inherit listeners added at run time.
  GameObject* copy = Instantiate(img->gameObject(), root);
  EXPECT_TRUE(copy->GetComponent<Button>()->onClick.Empty());
}

TEST_F(UiEvents, PointerOverUiIsWhatTheInputPassSaw) {
  Box("panel", root, {0, 0}, {200, 200});
  // Queued input has no effect until a frame handles it, so the query below gives the result of
  // that frame.
  Input::QueuePointerDown(kCentre);
  Frames(1);
  EXPECT_TRUE(EventSystem::IsPointerOverUI());
  Release(kCentre);
  // Close to the screen corner, well outside the panel, which reaches 100 from the centre.
  Input::QueuePointerDown({10, 10});
  Frames(1);
  EXPECT_FALSE(EventSystem::IsPointerOverUI());
  Release({10, 10});
}

TEST_F(UiEvents, DraggingAScrollAreaCancelsTheClickOfTheButtonPressed) {
  RectTransform* view = Node("view", root, {0, 0}, {400, 400});
  view->gameObject()->AddComponent<Image>();
  auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
  RectTransform* content = Node("content", view, {0, 0}, {400, 1200}, {0, 1}, {1, 1}, {0.5f, 1});
  // The anchors stretch the content across the view, so a width delta of 0 means exactly as wide
  // as the view. The height of 1200 leaves 800 to scroll.
  content->SetSizeDelta({0, 1200});
  scroll->SetContent(content);
  scroll->horizontal = false;
  Image* item = Box("item", content, {0, -100}, {200, 100});
  item->rectTransform()->SetAnchors({0.5f, 1}, {0.5f, 1});
  auto* button = item->gameObject()->AddComponent<Button>();
  int clicks = 0;
  button->onClick.AddListener([&] { ++clicks; });

  // The position is read from the finished layout, so the press lands on the item wherever its
  // anchors put it.
  Vector2 at = RectTransformUtility::ScreenCenter(item->rectTransform());
  Press(at);
  // This step passes the drag threshold, so the drag starts at 30 and the next move to 90 shifts
  // the content by 60.
  MoveTo(at + Vector2{0, 30});
  MoveTo(at + Vector2{0, 90});
  EXPECT_TRUE(scroll->dragging());
  EXPECT_FALSE(button->isPressed());
  // It follows from where the drag began (after the threshold), not from the press.
  EXPECT_NEAR(content->anchoredPosition().y, 60, 1e-3f);
  Release(at + Vector2{0, 90});
  EXPECT_EQ(clicks, 0);
  EXPECT_FALSE(scroll->dragging());
  EXPECT_GT(scroll->velocity().y, 0);  // coasting
  float y = content->anchoredPosition().y;
  Frames(10);
  EXPECT_GT(content->anchoredPosition().y, y);
  // Six seconds are enough for the coasting to stop, and the speed must then be exactly 0, not
  // merely small.
  Frames(300);
  EXPECT_EQ(scroll->velocity().y, 0);

  // Dragged past the end, it springs back.
  scroll->SetVerticalNormalizedPosition(1);
  EXPECT_NEAR(content->anchoredPosition().y, 0, 1e-3f);
  Vector2 top = RectTransformUtility::ScreenCenter(view);
  Press(top);
  // Begins the drag at 20, so the next move pulls 200 past the top end. Undamped, the content
  // would go to -200.
  MoveTo(top - Vector2{0, 20});
  MoveTo(top - Vector2{0, 220});
  float pulled = content->anchoredPosition().y;
  EXPECT_LT(pulled, -10);
  EXPECT_GT(pulled, -150);  // damped
  Release(top - Vector2{0, 220});
  // 1.2 s for the content to return to its top position.
  Frames(60);
  EXPECT_NEAR(content->anchoredPosition().y, 0, 0.5f);
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1, 1e-3f);
}

}  // namespace
