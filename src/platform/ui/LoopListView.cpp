/*
 * Shows a long list through a few live objects, one for each index in view. Set-up gathers and
 * hides the templates and keeps the provider; later changes to the count, an item or the position
 * lead into UpdateShownItems, which turns the scroll offset into an index range, recycles what
 * left it, asks the provider for what entered, then measures and places. sizes_ holds a length per
 * index and starts_ is derived from it, so Positions must run before starts_ is read. Snapping
 * follows in LateUpdate and moves the same scroll offset.
 */
#include "platform/ui/LoopListView.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/ui/ScrollRect.h"

namespace platform {

RectTransform* LoopListItem::rectTransform() const {
  return gameObject() ? dynamic_cast<RectTransform*>(gameObject()->transform()) : nullptr;
}

ScrollRect* LoopListView::scrollRect() const {
  return gameObject() ? gameObject()->GetComponent<ScrollRect>() : nullptr;
}

RectTransform* LoopListView::content() const {
  ScrollRect* sr = scrollRect();
  return sr ? sr->content() : nullptr;
}

// ---- Set-up ---------------------------------------------------------------------------------

bool LoopListView::InitListView(int itemCount, ItemProvider provider) {
  ScrollRect* sr = scrollRect();
  RectTransform* c = content();
  if (!sr || !c) {
    Debug::LogError("LoopListView " + name() + ": needs a ScrollRect with a content");
    return false;
  }
  // Templates are gathered once; calling again swaps the provider and resets the count and
  // position.
  if (!inited_) {
    // Templates: named ones, else every child of the content as it stands now.
    templates_.clear();
    if (templateNames.empty()) {
      for (auto& child : c->gameObject()->children())
        templates_.push_back({child->name(), Ref<GameObject>(child.get())});
    } else {
      for (const std::string& n : templateNames) {
        GameObject* g = c->gameObject()->FindChild(n);
        if (!g)
          if (RectTransform* v = sr->viewport()) g = v->gameObject()->FindChild(n);
        if (!g) g = ResolveNodePath(gameObject(), n);
        // A path such as "." resolves to the list's own node, and taking that as a template would
        // hide the list itself.
        if (!g || g == gameObject()) {
          Debug::LogError("LoopListView " + name() + ": no item template \"" + n + "\"");
          continue;
        }
        templates_.push_back({n, Ref<GameObject>(g)});
      }
    }
    for (size_t i = 0; i < templates_.size(); ++i) {
      GameObject* g = templates_[i].object.get();
      RectTransform* rt = EnsureRectTransform(*g);
      Prepare(rt);
      // Measured after Prepare and before hiding; the first template's length becomes the estimate
      // for indices not shown yet.
      if (i == 0) defaultSize_ = Measure(rt);
      g->SetActive(false);
    }
  }
  provider_ = std::move(provider);
  // Must be set before SetListItemCount, which returns at once while it is false.
  inited_ = true;
  SetListItemCount(itemCount, true);
  return true;
}

const LoopListView::Template* LoopListView::FindTemplate(std::string_view n) const {
  for (auto& t : templates_)
    if (t.name == n && t.object) return &t;
  return nullptr;
}

LoopListItem* LoopListView::NewListViewItem(std::string_view templateName) {
  auto& pool = pool_[std::string(templateName)];
  while (!pool.empty()) {
    Ref<LoopListItem> it = pool.back();
    pool.pop_back();
    // A pooled item may have been destroyed meanwhile; its empty reference is dropped and the next
    // one tried.
    if (!it) continue;
    it->gameObject()->SetActive(true);
    return it.get();
  }
  const Template* t = FindTemplate(templateName);
  RectTransform* c = content();
  if (!t || !c) {
    Debug::LogError("LoopListView " + name() + ": no item template \"" + std::string(templateName) +
                    "\"");
    return nullptr;
  }
  // The copy starts with index_ -1, since the item's copy constructor does not carry the index
  // over; UpdateShownItems accepts an item from the provider on that condition.
  GameObject* g = Instantiate(t->object.get(), c);
  auto* item = g->GetOrAddComponent<LoopListItem>();
  item->template_ = std::string(templateName);
  item->list_ = this;
  ++created_;
  g->SetActive(true);
  return item;
}

// Index -1 marks the item as free to hand out again. An item without a template name is hidden but
// not pooled, as no request could find it.
void LoopListView::Recycle(LoopListItem* item) {
  if (!item) return;
  item->index_ = -1;
  item->gameObject()->SetActive(false);
  if (!item->template_.empty()) pool_[item->template_].emplace_back(item);
}

void LoopListView::RecycleAll() {
  // The list is emptied first, so code run by the deactivation sees no half-recycled entries.
  auto shown = std::move(shown_);
  shown_.clear();
  for (auto& s : shown) Recycle(s.get());
}

void LoopListView::SetListItemCount(int count, bool resetPosition) {
  if (!inited_) return;
  count_ = count < 0 ? 0 : count;
  // Indices that survive keep their measured sizes: going from 5 to 8 items keeps 0 to 4 and gives
  // 5 to 7 the default.
  sizes_.resize(static_cast<size_t>(count_), defaultSize_);
  positionsDirty_ = true;
  RecycleAll();
  if (resetPosition) {
    if (ScrollRect* sr = scrollRect()) sr->StopMovement();
    SetScrollOffset(0);
  }
  UpdateShownItems();
}

void LoopListView::RefreshAllShownItems() {
  if (!inited_) return;
  RecycleAll();
  UpdateShownItems();
}

// Drops one item and lets UpdateShownItems find the gap and ask the provider again. The pool hands
// out its latest entry first, so a request for the same template gets the same object back. An
// index not shown is ignored.
void LoopListView::RefreshItemByItemIndex(int index) {
  for (size_t i = 0; i < shown_.size(); ++i) {
    if (shown_[i] && shown_[i]->index_ == index) {
      LoopListItem* old = shown_[i].get();
      shown_.erase(shown_.begin() + static_cast<std::ptrdiff_t>(i));
      Recycle(old);
      UpdateShownItems();
      return;
    }
  }
}

void LoopListView::OnItemSizeChanged(int index) {
  if (LoopListItem* it = GetShownItemByItemIndex(index)) {
    sizes_[static_cast<size_t>(index)] = Measure(it->rectTransform());
    positionsDirty_ = true;
    UpdateShownItems();
  }
}

// Counts among the shown items, not list indices: with 7 to 12 in view, 0 gives item 7.
LoopListItem* LoopListView::GetShownItemByIndex(int i) const {
  if (i < 0 || i >= static_cast<int>(shown_.size())) return nullptr;
  return shown_[static_cast<size_t>(i)].get();
}

LoopListItem* LoopListView::GetShownItemByItemIndex(int index) const {
  for (auto& s : shown_)
    if (s && s->index_ == index) return s.get();
  return nullptr;
}

// ---- Geometry -------------------------------------------------------------------------------

float LoopListView::ViewportLength() const {
  ScrollRect* sr = scrollRect();
  RectTransform* v = sr ? sr->viewport() : nullptr;
  if (!v) return 0;
  Rect r = v->rect();
  return vertical() ? r.height : r.width;
}

// Padding lies between items only: three of 100 with padding 10 make 320.
float LoopListView::ContentLength() const {
  if (count_ == 0) return 0;
  float total = 0;
  for (float s : sizes_) total += s;
  return total + itemPadding * static_cast<float>(count_ - 1);
}

// Inverse of SetScrollOffset. The sign differs by direction because y grows upwards and x to the
// right, while the content moves against the reading direction.
float LoopListView::ScrollOffset() const {
  RectTransform* c = content();
  if (!c) return 0;
  Vector2 p = c->anchoredPosition();
  switch (arrangeType) {
    case Arrangement::TopToBottom:
      return p.y;
    case Arrangement::BottomToTop:
      return -p.y;
    case Arrangement::LeftToRight:
      return -p.x;
    case Arrangement::RightToLeft:
      return p.x;
  }
  return 0;
}

// Moves the content along the axis without clamping; callers limit the value and then update the
// shown items.
void LoopListView::SetScrollOffset(float off) {
  RectTransform* c = content();
  if (!c) return;
  Vector2 p = c->anchoredPosition();
  switch (arrangeType) {
    case Arrangement::TopToBottom:
      p.y = off;
      break;
    case Arrangement::BottomToTop:
      p.y = -off;
      break;
    case Arrangement::LeftToRight:
      p.x = -off;
      break;
    case Arrangement::RightToLeft:
      p.x = off;
      break;
  }
  c->SetAnchoredPosition(p);
}

void LoopListView::Positions() {
  // The size comparison also catches a changed item count.
  if (!positionsDirty_ && starts_.size() == sizes_.size()) return;
  starts_.resize(sizes_.size());
  float at = 0;
  for (size_t i = 0; i < sizes_.size(); ++i) {
    // Sizes 100, 50, 80 with padding 10 start at 0, 110 and 170.
    starts_[i] = at;
    at += sizes_[i] + itemPadding;
  }
  positionsDirty_ = false;
  // The content spans the list along the axis and the viewport across it.
  if (RectTransform* c = content()) {
    float len = ContentLength();
    // Anchors and pivot sit on the starting edge, so position 0 means offset 0 and a new length
    // grows the content away from the start without shifting the view.
    switch (arrangeType) {
      case Arrangement::TopToBottom:
        c->SetAnchors({0, 1}, {1, 1});
        c->SetPivot({0.5f, 1});
        c->SetSizeDelta({0, len});
        break;
      case Arrangement::BottomToTop:
        c->SetAnchors({0, 0}, {1, 0});
        c->SetPivot({0.5f, 0});
        c->SetSizeDelta({0, len});
        break;
      case Arrangement::LeftToRight:
        c->SetAnchors({0, 0}, {0, 1});
        c->SetPivot({0, 0.5f});
        c->SetSizeDelta({len, 0});
        break;
      case Arrangement::RightToLeft:
        c->SetAnchors({1, 0}, {1, 1});
        c->SetPivot({1, 0.5f});
        c->SetSizeDelta({len, 0});
        break;
    }
  }
}

// Anchors an item to the content's starting edge along the axis, keeping the rest.
void LoopListView::Prepare(RectTransform* rt) const {
  Vector2 lo = rt->anchorMin(), hi = rt->anchorMax();
  // Read before the anchors change: once both meet on one edge, sizeDelta is the whole length, so
  // the old length has to be written back.
  Vector2 size = rt->rect().size();
  Vector2 sd = rt->sizeDelta();
  switch (arrangeType) {
    case Arrangement::TopToBottom:
      lo.y = hi.y = 1;
      sd.y = size.y;
      break;
    case Arrangement::BottomToTop:
      lo.y = hi.y = 0;
      sd.y = size.y;
      break;
    case Arrangement::LeftToRight:
      lo.x = hi.x = 0;
      sd.x = size.x;
      break;
    case Arrangement::RightToLeft:
      lo.x = hi.x = 1;
      sd.x = size.x;
      break;
  }
  rt->SetAnchors(lo, hi);
  rt->SetSizeDelta(sd);
}

float LoopListView::Measure(RectTransform* rt) const {
  if (!rt) return defaultSize_;
  Vector2 s = rt->rect().size();
  return vertical() ? s.y : s.x;
}

// Needs a valid index_ and fresh starts_. The pivot's distance from the starting edge is added:
// top to bottom, start 110, size 50 and pivot 0.5 give y = -135.
void LoopListView::Place(LoopListItem* item) const {
  RectTransform* rt = item->rectTransform();
  if (!rt) return;
  Prepare(rt);
  const float start = ItemStart(item->index_);
  const float size = sizes_[static_cast<size_t>(item->index_)];
  Vector2 p = rt->anchoredPosition();
  Vector2 pivot = rt->pivot();
  switch (arrangeType) {
    case Arrangement::TopToBottom:
      p.y = -(start + size * (1 - pivot.y));
      break;
    case Arrangement::BottomToTop:
      p.y = start + size * pivot.y;
      break;
    case Arrangement::LeftToRight:
      p.x = start + size * pivot.x;
      break;
    case Arrangement::RightToLeft:
      p.x = -(start + size * (1 - pivot.x));
      break;
  }
  rt->SetAnchoredPosition(p);
}

// ---- Showing --------------------------------------------------------------------------------

void LoopListView::UpdateShownItems() {
  // The provider may call back into the list; the flag keeps such a call from changing shown_ in
  // mid-loop.
  if (!inited_ || updating_) return;
  updating_ = true;
  // Measuring can change the range, so it is worked out again, at most four times. With a view of
  // 600 and an estimate of 100, pass one shows 0 to 5; if they measure 50, pass two reaches index
  // 8.
  for (int pass = 0; pass < 4; ++pass) {
    Positions();
    const float from = ScrollOffset();
    const float to = from + ViewportLength();
    // Shown: the items overlapping the view; merely touching its edge is not enough, except
    // for empty items (a collapsed header at the very start stays in the list).
    int first = 0, last = -1;
    // Without items the range stays 0 to -1, which recycles everything and requests nothing.
    if (count_ > 0) {
      auto size = [&](int i) { return sizes_[static_cast<size_t>(i)]; };
      auto start = [&](int i) { return starts_[static_cast<size_t>(i)]; };
      // Binary search for the first item ending after the view's start. With sizes of 100 and
      // padding 10, an offset of 100 gives index 1, as item 0 ends exactly there.
      int lo = 0, hi = count_;
      while (lo < hi) {
        int mid = (lo + hi) / 2;
        float end = start(mid) + size(mid);
        if (end > from || (size(mid) <= 0 && end >= from))
          hi = mid;
        else
          lo = mid + 1;
      }
      first = lo;
      // The last item starting before the view's end: starts 0, 110, 220, 330 and an end of 330
      // give 2.
      last =
          static_cast<int>(std::lower_bound(starts_.begin(), starts_.end(), to) - starts_.begin()) -
          1;
      while (last + 1 < count_ && size(last + 1) <= 0 && start(last + 1) <= to) ++last;
    }
    // Out of view: back to the pool.
    for (size_t i = shown_.size(); i-- > 0;) {
      // Going backwards, an erase does not shift the entries still to visit.
      LoopListItem* it = shown_[i].get();
      if (!it || it->index_ < first || it->index_ > last || it->index_ >= count_) {
        shown_.erase(shown_.begin() + static_cast<std::ptrdiff_t>(i));
        Recycle(it);
      }
    }
    // Into view: asked of the provider.
    for (int i = first; i <= last; ++i) {
      if (GetShownItemByItemIndex(i)) continue;
      LoopListItem* it = provider_ ? provider_(this, i) : nullptr;
      // A null leaves the index empty until a later pass or update asks again. An item that
      // already has an index stands elsewhere in the list and cannot serve twice.
      if (!it || it->index_ >= 0) continue;
      it->index_ = i;
      it->list_ = this;
      // Inserting in index order keeps shown_ sorted, which this search itself relies on.
      auto at = std::lower_bound(
          shown_.begin(), shown_.end(), i,
          [](const Ref<LoopListItem>& r, int idx) { return r && r->index_ < idx; });
      shown_.insert(at, Ref<LoopListItem>(it));
    }
    // Measure: a size that differs from the estimate moves everything after it.
    bool changed = false;
    for (auto& s : shown_) {
      if (!s) continue;
      RectTransform* rt = s->rectTransform();
      Prepare(rt);
      float size = Measure(rt);
      float& known = sizes_[static_cast<size_t>(s->index_)];
      // The tolerance keeps rounding noise from causing another pass.
      if (std::fabs(size - known) > 0.01f) {
        known = size;
        changed = true;
      }
    }
    if (!changed) break;
    positionsDirty_ = true;
  }
  // The last pass may have changed sizes, and Place reads starts_.
  Positions();
  for (auto& s : shown_)
    if (s) Place(s.get());
  updating_ = false;
}

void LoopListView::MovePanelToItemIndex(int index, float offset) {
  if (!inited_ || count_ == 0) return;
  Positions();
  index = std::clamp(index, 0, count_ - 1);
  float maxOff = std::max(0.f, ContentLength() - ViewportLength());
  // With content 2000 and view 600 the limit is 1400, so an item starting at 1900 does not reach
  // the viewport's start.
  SetScrollOffset(std::clamp(ItemStart(index) - offset, 0.f, maxOff));
  if (ScrollRect* sr = scrollRect()) sr->StopMovement();
  snapping_ = false;
  snapTarget_ = -1;
  // Counts as settled, so Snap does not pull the list away from the requested position.
  settled_ = true;
  UpdateShownItems();
}

// ---- Snapping -------------------------------------------------------------------------------

float LoopListView::SnapOffset(int index) const {
  const float start = ItemStart(index);
  const float size = sizes_[static_cast<size_t>(index)];
  const float view = ViewportLength();
  float itemPoint = 0, viewPoint = 0;
  switch (arrangeType) {
    case Arrangement::TopToBottom:
      itemPoint = start + size * (1 - itemSnapPivot.y);
      viewPoint = view * (1 - viewPortSnapPivot.y);
      break;
    case Arrangement::BottomToTop:
      itemPoint = start + size * itemSnapPivot.y;
      viewPoint = view * viewPortSnapPivot.y;
      break;
    case Arrangement::LeftToRight:
      itemPoint = start + size * itemSnapPivot.x;
      viewPoint = view * viewPortSnapPivot.x;
      break;
    case Arrangement::RightToLeft:
      itemPoint = start + size * (1 - itemSnapPivot.x);
      viewPoint = view * (1 - viewPortSnapPivot.x);
      break;
  }
  float maxOff = std::max(0.f, ContentLength() - view);
  return std::clamp(itemPoint - viewPoint, 0.f, maxOff);
}

int LoopListView::Nearest() const {
  if (count_ == 0) return -1;
  const float off = ScrollOffset();
  int best = 0;
  float bestDist = 1e30f;
  for (int i = 0; i < count_; ++i) {
    float d = std::fabs(SnapOffset(i) - off);
    // Strictly less, so the lowest index wins a tie, as among first items whose offsets all clamp
    // to 0.
    if (d < bestDist) {
      bestDist = d;
      best = i;
    }
  }
  return best;
}

// Only records the target; Snap does the gliding, so itemSnapEnable must be on, and a drag cancels
// it.
void LoopListView::SetSnapTargetItemIndex(int index) {
  if (!inited_ || count_ == 0) return;
  snapTarget_ = std::clamp(index, 0, count_ - 1);
  snapping_ = true;
  settled_ = false;
}

void LoopListView::Snap(float dt) {
  ScrollRect* sr = scrollRect();
  Positions();
  int nearest = Nearest();
  // Checked before the drag test, so listeners also hear of changes while the finger moves.
  if (nearest != nearest_) {
    nearest_ = nearest;
    onSnapNearestChanged.Invoke(this, nearest_);
  }
  if (sr && sr->dragging()) {
    snapping_ = false;
    snapTarget_ = -1;
    // Clearing this lets a new snap begin after release, once the speed falls below the threshold.
    settled_ = false;
    return;
  }
  if (!snapping_ && !settled_) {
    Vector2 v = sr ? sr->velocity() : Vector2{};
    if (std::fabs(vertical() ? v.y : v.x) < snapVelocityThreshold) {
      snapping_ = true;
      if (snapTarget_ < 0) snapTarget_ = nearest_;
    }
  }
  if (!snapping_ || snapTarget_ < 0) return;
  // Remaining scroll velocity would otherwise work against the glide.
  if (sr) sr->StopMovement();
  const float target = SnapOffset(snapTarget_);
  float off = ScrollOffset();
  const float dist = target - off;
  // With snapSpeed 10 and dt 0.02, a distance of 300 moves 60; at 10 the share is 2, so the floor
  // of 4 applies.
  const float step = std::max(std::fabs(dist) * std::min(1.f, snapSpeed * dt), 200 * dt);
  bool done = std::fabs(dist) <= step || std::fabs(dist) < 0.5f;
  off = done ? target : off + (dist > 0 ? step : -step);
  SetScrollOffset(off);
  UpdateShownItems();
  if (!done) return;
  snapping_ = false;
  settled_ = true;
  // The state is reset before the event, so a listener can set a new target without having it
  // wiped.
  const int index = snapTarget_;
  snapTarget_ = -1;
  nearest_ = Nearest();
  onSnapItemFinished.Invoke(this, GetShownItemByItemIndex(index));
}

void LoopListView::LateUpdate() {
  if (!inited_) return;
  // Runs before Snap, so scrolling since the last frame is already reflected in sizes and shown
  // items.
  UpdateShownItems();
  if (itemSnapEnable && count_ > 0) Snap(Time::unscaledDeltaTime());
}

}  // namespace platform
