// A list view for long lists that makes only the items it shows. It sits on a ScrollRect's
// node and lays its items out one after the other in the scroll area's content, along
// `arrangeType`. Whenever an index comes into view it asks the item provider for an item;
// the provider takes one with `NewListViewItem(templateName)` — an item made from the named
// template (a child of the content or of the viewport, hidden at start-up), reused from the
// items that scrolled out of view when there are any — fills it in and returns it.
//
// Items may differ in size; an index's size is known once its item has been shown, until
// then it counts as the size of the first template. With `itemSnapEnable`, once the player
// lets go and the content slows below `snapVelocityThreshold` pixels per second, the item
// nearest the viewport's snap point glides onto it (`SetSnapTargetItemIndex` picks one).
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Delegate.h"
#include "platform/ui/NodeRef.h"
#include "platform/ui/RectTransform.h"

namespace platform {

class LoopListView;
class ScrollRect;

// Attached to every item the list makes.
class LoopListItem : public Component {
 public:
  LoopListItem() { SetReceivesFrameHooks(false); }
  LoopListItem(const LoopListItem& o)
      : Component(o), isInitHandlerCalled(false), template_(o.template_) {}

  // The index it shows (-1 while pooled).
  int itemIndex() const { return index_; }
  const std::string& templateName() const { return template_; }
  LoopListView* parentList() const { return list_.get(); }
  RectTransform* rectTransform() const;
  // Free for the item's owner: set once the item's one-time set-up has run.
  bool isInitHandlerCalled = false;

 private:
  friend class LoopListView;
  int index_ = -1;
  std::string template_;
  Ref<LoopListView> list_;
};

class LoopListView : public Component {
 public:
  enum class Arrangement { TopToBottom, BottomToTop, LeftToRight, RightToLeft };
  using ItemProvider = Delegate<LoopListItem*(LoopListView*, int)>;

  Arrangement arrangeType = Arrangement::TopToBottom;
  float itemPadding = 0;  // gap between items
  // The templates by name (or path from this node); empty: every child of the content.
  std::vector<std::string> templateNames;
  bool itemSnapEnable = false;
  Vector2 viewPortSnapPivot{0.5f, 0.5f};
  Vector2 itemSnapPivot{0.5f, 0.5f};
  float snapVelocityThreshold = 145;
  float snapSpeed = 10;  // share of the remaining distance per second (at least 200 px/s)
  UiEvent<void(LoopListView*, LoopListItem*)> onSnapItemFinished;
  UiEvent<void(LoopListView*, int)> onSnapNearestChanged;

  // Sets the list up with `itemCount` items at the start position; false (logged) without a
  // ScrollRect and its content on this node.
  bool InitListView(int itemCount, ItemProvider onGetItemByIndex);
  bool isInited() const { return inited_; }
  LoopListItem* NewListViewItem(std::string_view templateName);

  int itemCount() const { return count_; }
  void SetListItemCount(int count, bool resetPosition = true);
  // Asks the provider again for every shown item.
  void RefreshAllShownItems();
  void RefreshItemByItemIndex(int index);
  // Scrolls so that item `index` starts `offset` pixels after the viewport's start.
  void MovePanelToItemIndex(int index, float offset = 0);
  void SetSnapTargetItemIndex(int index);
  int CurSnapNearItemIndex() const { return nearest_; }
  // Re-measures an item whose size changed.
  void OnItemSizeChanged(int index);

  int ShownItemCount() const { return static_cast<int>(shown_.size()); }
  LoopListItem* GetShownItemByIndex(int i) const;
  LoopListItem* GetShownItemByItemIndex(int itemIndex) const;
  // Item objects made so far (reuse keeps this near the number that fit in view).
  int createdItemCount() const { return created_; }

  // Distance scrolled from the start of the list (negative when pulled past it).
  float ScrollOffset() const;
  void SetScrollOffset(float offset);
  float ContentLength() const;
  float ViewportLength() const;
  ScrollRect* scrollRect() const;

  // Brings the shown items in line with the scroll position now (also done each LateUpdate).
  void UpdateShownItems();

 protected:
  void LateUpdate() override;

 private:
  struct Template {
    std::string name;
    Ref<GameObject> object;
  };
  bool vertical() const {
    return arrangeType == Arrangement::TopToBottom || arrangeType == Arrangement::BottomToTop;
  }
  RectTransform* content() const;
  const Template* FindTemplate(std::string_view name) const;
  void Recycle(LoopListItem* item);
  void RecycleAll();
  void Positions();
  float ItemStart(int i) const { return starts_[static_cast<size_t>(i)]; }
  float SnapOffset(int index) const;
  int Nearest() const;
  void Prepare(RectTransform* rt) const;
  float Measure(RectTransform* rt) const;
  void Place(LoopListItem* item) const;
  void Snap(float dt);

  bool inited_ = false;
  bool updating_ = false;
  int count_ = 0;
  int created_ = 0;
  ItemProvider provider_;
  std::vector<Template> templates_;
  float defaultSize_ = 100;
  std::vector<float> sizes_;
  std::vector<float> starts_;
  bool positionsDirty_ = true;
  std::vector<Ref<LoopListItem>> shown_;  // by item index
  std::map<std::string, std::vector<Ref<LoopListItem>>, std::less<>> pool_;
  int nearest_ = -1;
  int snapTarget_ = -1;
  bool snapping_ = false;
  bool settled_ = false;
};

}  // namespace platform
