#include "app/Nodes.h"

#include <algorithm>

#include "app/Driver.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRaycaster.h"

namespace app {

using platform::GameObject;

GameObject* FindNode(const std::string& path) {
  if (path.empty()) return nullptr;
  // Lists made from a template keep the template (inactive) beside rows of the same name: at
  // each step the first active child of that name is the one a player would see.
  const size_t slash = path.find('/');
  GameObject* node = GameObject::Find(path.substr(0, slash));
  for (size_t at = slash; node && at != std::string::npos;) {
    const size_t next = path.find('/', at + 1);
    const std::string name = path.substr(at + 1, next == std::string::npos ? next : next - at - 1);
    GameObject* found = nullptr;
    for (const auto& child : node->children())
      if (child->name() == name && child->activeInHierarchy()) {
        found = child.get();
        break;
      }
    node = found;
    at = next;
  }
  return node ? node : GameObject::Find(path);
}

std::string NodeText(const std::string& path) {
  GameObject* g = FindNode(path);
  if (!g) return {};
  auto* t = g->GetComponentInChildren<platform::Text>();
  return t ? t->text() : std::string();
}

namespace {
std::string PathOf(const GameObject* g) {
  std::string p = g->name();
  for (auto* q = g->parent(); q; q = q->parent()) p = q->name() + "/" + p;
  return p;
}
bool IsWithin(const GameObject* g, const GameObject* node) {
  for (; g; g = g->parent())
    if (g == node) return true;
  return false;
}
}  // namespace

platform::Vector2 TapPoint(const std::string& path) {
  GameObject* node = FindNode(path);
  if (!node) throw DriverError("tap: no active node " + path);
  platform::UiRaycastResult hit{};
  if (auto* rect = dynamic_cast<platform::RectTransform*>(node->transform())) {
    platform::Vector2 at = platform::RectTransformUtility::ScreenCenter(rect);
    if (!platform::UiRaycaster::Raycast(at, hit))
      throw DriverError("tap: nothing under " + path + " takes taps");
    if (!IsWithin(hit.gameObject, node))
      throw DriverError("tap: " + PathOf(hit.gameObject) + " would receive the tap, not " + path);
    return at;
  }
  platform::Camera* cam = platform::Camera::main();
  if (!cam) throw DriverError("tap: no main camera to see " + path);
  platform::Vector3 s = cam->WorldToScreenPoint(node->transform()->position());
  if (s.z <= 0) throw DriverError("tap: " + path + " is behind the camera");
  platform::Vector2 at{s.x, s.y};
  if (platform::UiRaycaster::Raycast(at, hit))
    throw DriverError("tap: " + PathOf(hit.gameObject) + " would receive the tap, not " + path);
  return at;
}

nlohmann::ordered_json ScreenRect(const std::string& path) {
  GameObject* node = FindNode(path);
  if (!node) throw DriverError("rect: no active node " + path);
  auto* rect = dynamic_cast<platform::RectTransform*>(node->transform());
  if (!rect) throw DriverError("rect: " + path + " is not a UI node");
  platform::Vector3 corners[4];
  rect->GetWorldCorners(corners);
  const platform::Camera* cam = platform::RectTransformUtility::EventCameraOf(node);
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
  nlohmann::ordered_json roots = nlohmann::ordered_json::array();
  for (auto* scene : platform::Engine::Current()->loadedScenes())
    for (auto* r : scene->GetRootGameObjects()) roots.push_back(Describe(r));
  return roots;
}

}  // namespace app
