/*
 * Builds a virtual list inside a ScrollRect and checks which rows exist at a given scroll offset,
 * where they stand and how many objects were created for them. MakeList lays out the node tree,
 * then a test names the templates and calls InitListView with a callback that hands out one item
 * per index. Callbacks that go through Provide leave the index in asked, so a test can tell newly
 * requested rows from rows that were kept. The expected numbers follow from the viewport size, the
 * item size and the offset.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "platform/ui/Image.h"
#include "platform/ui/LoopListView.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"

using namespace platform;

namespace {

// MakeList fills view, content and scroll, so it has to run before TopBelowView or any direct use
// of them.
class ListTest : public testing_support::UiTest {
 protected:
  // A 600×500 scroll area with a 600×100 template "Item" (and a header "Head") in its
  // content.
  LoopListView* MakeList(LoopListView::Arrangement arrange, Vector2 viewSize, Vector2 itemSize) {
    view = Node("list", root, {0, 0}, viewSize);
    view->gameObject()->AddComponent<Image>();
    scroll = view->gameObject()->AddComponent<ScrollRect>();
    content = Node("Content", view, {0, 0}, viewSize);
    scroll->SetContent(content);
    RectTransform* tpl = Node("Item", content, {0, 0}, itemSize);
    tpl->gameObject()->AddComponent<Image>();
    Node("Label", tpl, {0, 0}, itemSize)->gameObject()->AddComponent<Text>();
    Node("Head", content, {0, 0}, {itemSize.x, 40});
    auto* list = view->gameObject()->AddComponent<LoopListView>();
    list->arrangeType = arrange;
    return list;
  }
  // The label is written on every call because a pooled item may still carry the text of the index
  // it showed before.
  LoopListItem* Provide(LoopListView* l, int i) {
    asked.push_back(i);
    LoopListItem* it = l->NewListViewItem("Item");
    it->gameObject()->FindChild("Label")->GetComponent<Text>()->SetText(std::to_string(i));
    return it;
  }
  // Indices come out in the list's own order, unsorted, so comparisons check order as well as
  // membership.
  std::vector<int> ShownIndices(LoopListView* l) {
    std::vector<int> out;
    for (int i = 0; i < l->ShownItemCount(); ++i)
      out.push_back(l->GetShownItemByIndex(i)->itemIndex());
    return out;
  }
  // Distance of an item's top edge below the viewport's top edge.
  float TopBelowView(LoopListItem* it) {
    // Corner 1 is the upper-left one. A positive result lies below the viewport's top, a negative
    // one has scrolled past it.
    Vector3 a[4], b[4];
    it->rectTransform()->GetWorldCorners(a);
    view->GetWorldCorners(b);
    return b[1].y - a[1].y;
  }

  RectTransform* view = nullptr;
  RectTransform* content = nullptr;
  ScrollRect* scroll = nullptr;
  // Grows with each Provide call; tests clear it just before the step they want to measure.
  std::vector<int> asked;
};

TEST_F(ListTest, ShowsOnlyWhatFitsAndReusesItemsAsItScrolls) {
  LoopListView* list = MakeList(LoopListView::Arrangement::TopToBottom, {600, 500}, {600, 100});
  scroll->horizontal = false;
  list->templateNames = {"Item", "Head"};
  ASSERT_TRUE(list->InitListView(100, [this](LoopListView* l, int i) { return Provide(l, i); }));
  EXPECT_FALSE(content->gameObject()->FindChild("Item")->activeSelf());  // templates hide
  EXPECT_EQ(ShownIndices(list), (std::vector<int>{0, 1, 2, 3, 4}));
  EXPECT_EQ(list->createdItemCount(), 5);
  // The content is as tall as all 100 rows although only five exist, so the scroll range is right
  // from the start.
  EXPECT_NEAR(content->rect().height, 100 * 100, 1e-2f);
  EXPECT_NEAR(TopBelowView(list->GetShownItemByItemIndex(3)), 300, 1e-2f);

  asked.clear();
  // The viewport now covers 150 to 650, which touches row 1 (100 to 200) through row 6 (600 to
  // 700).
  list->SetScrollOffset(150);
  Frames(1);
  EXPECT_EQ(ShownIndices(list), (std::vector<int>{1, 2, 3, 4, 5, 6}));
  // Rows 1 to 4 stayed visible and were not asked for again.
  EXPECT_EQ(asked, (std::vector<int>{5, 6}));
  EXPECT_NEAR(TopBelowView(list->GetShownItemByItemIndex(1)), -50, 1e-2f);

  // The jump takes effect at once; no frame is run before the checks.
  list->MovePanelToItemIndex(50);
  EXPECT_EQ(ShownIndices(list), (std::vector<int>{50, 51, 52, 53, 54}));
  EXPECT_EQ(list->createdItemCount(), 6);  // everything else came back from the pool
  LoopListItem* it = list->GetShownItemByItemIndex(52);
  EXPECT_EQ(it->gameObject()->FindChild("Label")->GetComponent<Text>()->text(), "52");
  EXPECT_NEAR(TopBelowView(it), 200, 1e-2f);

  list->MovePanelToItemIndex(99);  // clamped: the last item ends at the viewport's bottom
  // 100 rows of 100 less the viewport's 500 gives 9500, the largest offset.
  EXPECT_NEAR(list->ScrollOffset(), 9500, 1e-2f);
  EXPECT_EQ(ShownIndices(list).front(), 95);
  EXPECT_EQ(ShownIndices(list).back(), 99);

  asked.clear();
  list->RefreshAllShownItems();
  EXPECT_EQ(asked, (std::vector<int>{95, 96, 97, 98, 99}));
  // Shrinking while rows 95 to 99 are shown must also bring the offset back, since the 300 of
  // content now fits in the viewport.
  list->SetListItemCount(3);
  EXPECT_EQ(ShownIndices(list), (std::vector<int>{0, 1, 2}));
  EXPECT_NEAR(content->rect().height, 300, 1e-2f);
  EXPECT_EQ(list->createdItemCount(), 6);
}

TEST_F(ListTest, ItemsOfDifferentSizesPushTheOnesAfterThem) {
  LoopListView* list = MakeList(LoopListView::Arrangement::TopToBottom, {600, 500}, {600, 100});
  list->templateNames = {"Item", "Head"};
  list->itemPadding = 10;
  list->InitListView(20, [this](LoopListView* l, int i) {
    // Index 0 takes the other template and bypasses Provide, so it is not recorded in asked.
    LoopListItem* it = i == 0 ? l->NewListViewItem("Head") : Provide(l, i);
    // The size is changed before the item is returned, and the positions below show that the list
    // uses the changed size.
    if (i == 2) it->rectTransform()->SetSizeDelta({600, 250});
    return it;
  });
  // Head 40, then 100, 250, 100…; each followed by 10.
  EXPECT_NEAR(TopBelowView(list->GetShownItemByItemIndex(1)), 50, 1e-2f);
  EXPECT_NEAR(TopBelowView(list->GetShownItemByItemIndex(3)), 50 + 110 + 260, 1e-2f);
  EXPECT_EQ(list->GetShownItemByItemIndex(0)->templateName(), "Head");
  // Item 3 spans 420 to 520 and crosses the bottom edge at 500; item 4 would start at 530.
  EXPECT_EQ(ShownIndices(list).back(), 3);
}

TEST_F(ListTest, PagesSnapToATargetAndToTheNearestAfterADrag) {
  LoopListView* list = MakeList(LoopListView::Arrangement::LeftToRight, {600, 400}, {600, 400});
  scroll->horizontal = false;  // pages move only by their buttons
  scroll->vertical = false;
  list->templateNames = {"Item"};
  list->itemSnapEnable = true;
  list->snapVelocityThreshold = 99999;
  std::vector<int> finished;
  list->onSnapItemFinished.AddListener(
      [&](LoopListView*, LoopListItem* it) { finished.push_back(it ? it->itemIndex() : -1); });
  list->InitListView(5, [this](LoopListView* l, int i) { return Provide(l, i); });
  EXPECT_NEAR(content->rect().width, 3000, 1e-2f);
  Frames(1);
  // Drops anything reported while the list settled on its first page.
  finished.clear();
  list->SetSnapTargetItemIndex(2);
  Frames(3);
  // After three frames the offset is still under way to page 2 at 2 × 600 = 1200, so the move is
  // animated.
  EXPECT_GT(list->ScrollOffset(), 0);
  EXPECT_LT(list->ScrollOffset(), 1200);
  Frames(60);
  EXPECT_NEAR(list->ScrollOffset(), 1200, 1e-3f);
  EXPECT_EQ(list->CurSnapNearItemIndex(), 2);
  EXPECT_EQ(finished, (std::vector<int>{2}));
  // Page 3 begins exactly at the viewport's right edge and does not count as shown.
  EXPECT_EQ(ShownIndices(list), (std::vector<int>{2}));

  scroll->horizontal = true;
  finished.clear();
  Vector2 c = RectTransformUtility::ScreenCenter(view);
  Press(c);
  MoveTo(c + Vector2{20, 0});
  MoveTo(c + Vector2{370, 0});  // dragged back 350: nearer page 1 than page 2
  // The pointer moved 370 in all, but the first 20 do not scroll: 1200 - 350 = 850.
  EXPECT_NEAR(list->ScrollOffset(), 850, 1e-2f);
  EXPECT_EQ(ShownIndices(list), (std::vector<int>{1, 2}));
  Release(c + Vector2{370, 0});
  Frames(60);
  // From 850, page 1 at 600 is 250 away and page 2 at 1200 is 350 away.
  EXPECT_NEAR(list->ScrollOffset(), 600, 1e-3f);
  EXPECT_EQ(finished, (std::vector<int>{1}));
}

// With no ScrollRect on its object, InitListView returns false and logs an error naming the
// component.
TEST_F(ListTest, NeedsAScrollArea) {
  auto* bare = Node("bare", root, {0, 0}, {100, 100})->gameObject()->AddComponent<LoopListView>();
  EXPECT_FALSE(bare->InitListView(3, nullptr));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "ScrollRect"));
}

}  // namespace
