/*
 * Builds the UI's paint list and finds the graphics under a screen point by walking that list
 * backwards. DrawOrder sorts the canvases that sort on their own, then Collect appends the
 * graphics of each, parents before children, so a later entry covers an earlier one. Both raycasts
 * go through EachHit, which rebuilds the list on every call; they differ only in when they stop.
 * The two working lists are static and reused, so calls must not overlap, and a `take` callback
 * must not start another raycast.
 */
#include "platform/ui/UiRaycaster.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransformUtility.h"

namespace platform {
namespace {

struct SortKey {
  int overlay;
  float depth;
  int order;
  size_t enabledIndex;
};

// Mode and camera come from the root canvas, while the sorting order is the canvas's own, so a
// nested canvas that sorts alone is placed by its own order among those sharing its root's camera.
SortKey KeyOf(const Canvas* c, size_t index) {
  const Canvas* root = c->rootCanvas();
  Camera* cam = root->renderMode == RenderMode::ScreenSpaceOverlay ? nullptr : root->eventCamera();
  // A camera canvas with no camera counts as an overlay and so sorts after everything drawn
  // through a camera.
  bool overlay = root->renderMode == RenderMode::ScreenSpaceOverlay ||
                 (root->renderMode == RenderMode::ScreenSpaceCamera && !cam);
  return {overlay ? 1 : 0, cam ? cam->depth : 0, c->sortingOrder, index};
}

void Collect(GameObject* g, Canvas* canvas, std::vector<UiDrawItem>& out) {
  if (!g->activeInHierarchy()) return;
  for (auto& c : g->components()) {
    // Stops at a nested canvas that has its own entry in the roots, or its graphics would be
    // listed twice. The `nested != canvas` test lets that canvas through when its own turn comes.
    if (auto* nested = dynamic_cast<Canvas*>(c.get());
        nested && nested != canvas && nested->enabled() && nested->isSortingRoot())
      return;  // drawn on its own
  }
  for (auto& c : g->components())
    if (auto* gr = dynamic_cast<Graphic*>(c.get()); gr && gr->isActiveAndEnabled())
      out.push_back({gr, canvas});
  auto& kids = g->children();
  for (size_t i = 0; i < kids.size(); ++i) Collect(kids[i].get(), canvas, out);
}

bool ClippedByMask(const GameObject* g, Vector2 screen, const Camera* cam) {
  // Every ancestor's mask counts, and so does one on the node itself; missing a single rectangle
  // is enough to drop the hit.
  for (const GameObject* p = g; p; p = p->parent()) {
    for (auto& c : p->components()) {
      auto* mask = dynamic_cast<const RectMask2D*>(c.get());
      if (!mask || !mask->isActiveAndEnabled()) continue;
      auto* rt = dynamic_cast<const RectTransform*>(p->transform());
      if (rt && !RectTransformUtility::RectangleContainsScreenPoint(rt, screen, cam)) return true;
    }
  }
  return false;
}

std::vector<std::pair<SortKey, Canvas*>>& Roots() {
  static std::vector<std::pair<SortKey, Canvas*>> roots;
  return roots;
}
std::vector<UiDrawItem>& Scratch() {
  static std::vector<UiDrawItem> items;
  return items;
}

}  // namespace

void UiRaycaster::DrawOrder(std::vector<UiDrawItem>& out) {
  out.clear();
  auto& roots = Roots();
  roots.clear();
  const auto& enabled = Canvas::enabledCanvases();
  for (size_t i = 0; i < enabled.size(); ++i) {
    Canvas* c = enabled[i];
    if (c->isActiveAndEnabled() && c->isSortingRoot()) roots.emplace_back(KeyOf(c, i), c);
  }
  std::sort(roots.begin(), roots.end(), [](const auto& a, const auto& b) {
    const SortKey &x = a.first, &y = b.first;
    if (x.overlay != y.overlay) return x.overlay < y.overlay;
    if (x.depth != y.depth) return x.depth < y.depth;
    if (x.order != y.order) return x.order < y.order;
    // std::sort is not stable, so the index in the enabled list settles ties and keeps equal
    // canvases in the same order from call to call.
    return x.enabledIndex < y.enabledIndex;
  });
  for (auto& [key, canvas] : roots) Collect(canvas->gameObject(), canvas, out);
}

namespace {

// Hands each graphic under the point that takes rays, front to back, to `take` until it
// answers true; true when it did.
template <class Take>
bool EachHit(Vector2 screen, Take take) {
  auto& items = Scratch();
  UiRaycaster::DrawOrder(items);
  for (size_t i = items.size(); i-- > 0;) {
    Graphic* g = items[i].graphic;
    if (!g->raycastTarget) continue;
    GameObject* obj = g->gameObject();
    if (!CanvasGroup::AllowsRaycasts(obj)) continue;
    Camera* cam = items[i].canvas->eventCamera();
    if (!g->HitTest(screen, cam) || ClippedByMask(obj, screen, cam)) continue;
    if (take(UiRaycastResult{obj, g, items[i].canvas, cam})) return true;
  }
  return false;
}

}  // namespace

void UiRaycaster::RaycastAll(Vector2 screen, std::vector<UiRaycastResult>& out) {
  out.clear();
  EachHit(screen, [&out](const UiRaycastResult& hit) {
    out.push_back(hit);
    return false;
  });
}

bool UiRaycaster::Raycast(Vector2 screen, UiRaycastResult& hit) {
  return EachHit(screen, [&hit](const UiRaycastResult& found) {
    hit = found;
    return true;
  });
}

}  // namespace platform
