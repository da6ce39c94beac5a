/*
 * Turns hierarchy paths into scene objects and answers whether a tap on one would land, did land,
 * or would be ignored. Path lookups go through FindNode, so the functions agree on which of
 * several same-named rows is meant. Around a tap, StandsStillForTap is polled until the node
 * rests, TapPoint gives the point, TapRefused checks the receiver before the tap and TapMissed
 * checks the event system's record after it. TapPoint, ScreenRect and NodeTree throw DriverError
 * for a missing node, while the others return a plain value.
 */
#include "app/Nodes.h"

#include <algorithm>
#include <utility>

#include "app/Driver.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/text/Decimal.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRaycaster.h"

namespace app {

using platform::GameObject;

namespace {
std::string PathOf(const GameObject* g) {
  std::string p = g->name();
  for (auto* q = g->parent(); q; q = q->parent()) p = q->name() + "/" + p;
  return p;
}
// A node counts as within itself, and a null `g` is within nothing.
bool IsWithin(const GameObject* g, const GameObject* node) {
  for (; g; g = g->parent())
    if (g == node) return true;
  return false;
}
}  // namespace

namespace {
// "Item#3" → ("Item", 3); a name without "#N" (or with a malformed one) is the first.
std::pair<std::string, int> NameAndOrdinal(const std::string& step) {
  // The last '#' counts, so "A#2#3" means the third child named "A#2".
  const size_t hash = step.rfind('#');
  if (hash == std::string::npos || hash + 1 >= step.size()) return {step, 1};
  const std::optional<unsigned> n =
      platform::ParseDecimal<unsigned>(std::string_view(step).substr(hash + 1));
  // The limit keeps the cast to int in range. "Item#0" passes as ordinal 0, which no child matches
  // because counting starts at 1.
  if (!n || *n > 100000) return {step, 1};
  return {step.substr(0, hash), static_cast<int>(*n)};
}
}  // namespace

GameObject* FindNode(const std::string& path) {
  if (path.empty()) return nullptr;
  // Lists made from a template keep the template (inactive) beside rows of the same name: at
  // each step the N-th active child of that name (the first by default) is the one a player
  // would see.
  const size_t slash = path.find('/');
  // Without a slash, substr takes the whole path and the loop below is skipped. The first step is
  // looked up as written, with no "#N" handling.
  GameObject* node = GameObject::Find(path.substr(0, slash));
  for (size_t at = slash; node && at != std::string::npos;) {
    const size_t next = path.find('/', at + 1);
    // In "A/B#2/C" the slashes are at 1 and 5, so the first pass cuts 3 characters from 2, "B#2".
    // The last step has no next slash, and npos as the length takes the rest.
    const auto [name, ordinal] =
        NameAndOrdinal(path.substr(at + 1, next == std::string::npos ? next : next - at - 1));
    GameObject* found = nullptr;
    int seen = 0;
    // The order of the tests matters: `seen` grows only for an active child of the right name.
    // With an inactive Item followed by two active ones, "Item#2" is the third child.
    for (const auto& child : node->children())
      if (child->name() == name && child->activeInHierarchy() && ++seen == ordinal) {
        found = child.get();
        break;
      }
    node = found;
    at = next;
  }
  // A step that matched nothing left `node` null; the engine's own lookup then gets the full path,
  // with any "#N" taken literally.
  return node ? node : GameObject::Find(path);
}

// An empty result does not tell a missing node from one without text.
std::string NodeText(const std::string& path) {
  GameObject* g = FindNode(path);
  if (!g) return {};
  auto* t = g->GetComponentInChildren<platform::Text>();
  return t ? t->text() : std::string();
}

platform::Vector2 TapPoint(const std::string& path) {
  GameObject* node = FindNode(path);
  if (!node) throw DriverError("tap: no active node " + path);
  platform::UiRaycastResult hit{};
  if (auto* rect = dynamic_cast<platform::RectTransform*>(node->transform())) {
    platform::Vector2 at = platform::RectTransformUtility::ScreenCenter(rect);
    if (!platform::UiRaycaster::Raycast(at, hit))
      throw DriverError("tap: nothing under " + path + " takes taps");
    // A hit on a descendant, such as a button's label, is accepted; a hit on an ancestor or
    // sibling is not.
    if (!IsWithin(hit.gameObject, node))
      throw DriverError("tap: " + PathOf(hit.gameObject) + " would receive the tap, not " + path);
    return at;
  }
  platform::Camera* cam = platform::Camera::main();
  if (!cam) throw DriverError("tap: no main camera to see " + path);
  platform::Vector3 s = cam->WorldToScreenPoint(node->transform()->position());
  // A point behind the camera still projects to some x and y, so the depth has to be checked
  // before they are used.
  if (s.z <= 0) throw DriverError("tap: " + path + " is behind the camera");
  platform::Vector2 at{s.x, s.y};
  // For a world object the test is reversed: any UI hit at this point means the UI would take the
  // tap.
  if (platform::UiRaycaster::Raycast(at, hit))
    throw DriverError("tap: " + PathOf(hit.gameObject) + " would receive the tap, not " + path);
  return at;
}

// Made for repeated calls with the same `last`: the first usually just records the rectangle and
// returns false, and a later one returns true once two readings agree. Calls that fail an earlier
// check leave `last` as it was.
bool StandsStillForTap(const std::string& path, nlohmann::ordered_json& last) {
  GameObject* g = FindNode(path);
  if (!g) return false;
  if (auto* button = g->GetComponent<platform::Selectable>();
      button && !(button->IsInteractable() && button->enabled()))
    return false;
  // An object without a RectTransform is reported ready at once, with no test for movement or for
  // what covers it.
  if (!dynamic_cast<platform::RectTransform*>(g->transform())) return true;
  try {
    // Called for its exceptions alone; the point is dropped.
    TapPoint(path);
  } catch (const DriverError&) {
    return false;
  }
  nlohmann::ordered_json now = ScreenRect(path);
  // The comparison is exact, so even a fraction of a pixel counts as movement.
  const bool still = now == last;
  last = std::move(now);
  return still;
}

std::string TapMissed(const platform::Ref<GameObject>& target, const std::string& path) {
  GameObject* node = target.get();
  platform::EventSystem* events = platform::EventSystem::current();
  // Destroyed by what the tap did (the guide's last step ends the guide): it was taken.
  if (!node || !events) return {};
  // Either direction counts: the click may go to a child of the node, or to a parent button when
  // the path names its label.
  auto related = [node](GameObject* g) { return g && (IsWithin(g, node) || IsWithin(node, g)); };
  GameObject* receiver = events->lastClicked();
  if (!related(receiver)) {
    // A receiver of presses only (no click handler) takes the tap with the press.
    GameObject* pressed = events->lastPressed();
    // A pressed object that does handle clicks but got none means the tap was not completed, so it
    // is reported as missed.
    if (related(pressed) && !pressed->GetComponent<platform::IPointerClickHandler>())
      receiver = pressed;
    else
      return "tap: " + path + " did not take the tap (it moved, or something else got it)";
  }
  (void)receiver;
  return {};
}

std::string TapRefused(const std::string& path, platform::Vector2 at) {
  platform::UiRaycastResult hit{};
  if (!platform::UiRaycaster::Raycast(at, hit)) return {};
  // Climbs from what was hit to the nearest click handler, and that one alone decides; handlers
  // further up are not asked.
  for (GameObject* g = hit.gameObject; g; g = g->parent()) {
    if (!g->GetComponent<platform::IPointerClickHandler>()) continue;
    if (auto* button = g->GetComponent<platform::Selectable>();
        button && !(button->IsInteractable() && button->enabled()))
      return "tap: " + PathOf(g) + " is not interactable; a tap on " + path + " would do nothing";
    return {};
  }
  return {};
}

nlohmann::ordered_json ScreenRect(const std::string& path) {
  GameObject* node = FindNode(path);
  if (!node) throw DriverError("rect: no active node " + path);
  auto* rect = dynamic_cast<platform::RectTransform*>(node->transform());
  if (!rect) throw DriverError("rect: " + path + " is not a UI node");
  platform::Vector3 corners[4];
  rect->GetWorldCorners(corners);
  const platform::Camera* cam = platform::RectTransformUtility::EventCameraOf(node);
  // The starting limits are inverted so that the first corner replaces all four. Corners from (10,
  // 20) to (110, 60) give x 10, y 20, width 100, height 40; a rotated node gives its bounding box.
  float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
  for (const auto& corner : corners) {
    platform::Vector2 p = platform::RectTransformUtility::WorldToScreenPoint(cam, corner);
    minX = std::min(minX, p.x);
    minY = std::min(minY, p.y);
    maxX = std::max(maxX, p.x);
    maxY = std::max(maxY, p.y);
  }
  return {{"x", minX}, {"y", minY}, {"width", maxX - minX}, {"height", maxY - minY}};
}

namespace {
// Recurses through inactive children too. "active" appears only when the node's own flag is off,
// so a node hidden by its parent carries no mark.
nlohmann::ordered_json Describe(const GameObject* g) {
  nlohmann::ordered_json j;
  j["name"] = g->name();
  if (!g->activeSelf()) j["active"] = false;
  if (auto* t = g->GetComponent<platform::Text>()) j["text"] = t->text();
  if (!g->children().empty()) {
    nlohmann::ordered_json kids = nlohmann::ordered_json::array();
    for (auto& c : g->children()) kids.push_back(Describe(c.get()));
    j["children"] = kids;
  }
  return j;
}
}  // namespace

nlohmann::ordered_json NodeTree(const std::string& path) {
  if (!path.empty()) {
    GameObject* g = FindNode(path);
    if (!g) throw DriverError("tree: no active node " + path);
    return Describe(g);
  }
  // The empty path yields an array of roots, whereas a named node yields a single object.
  nlohmann::ordered_json roots = nlohmann::ordered_json::array();
  for (auto* scene : platform::Engine::Current()->loadedScenes())
    for (auto* r : scene->GetRootGameObjects()) roots.push_back(Describe(r));
  return roots;
}

}  // namespace app
