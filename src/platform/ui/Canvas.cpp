/*
 * Keeps root canvases fitted to the screen or their camera and answers questions about canvases,
 * scale and canvas groups. Enabled canvases register in one shared list; each root updates itself
 * in LateUpdate, and ForceUpdateCanvases does the same for the whole list on demand. An update
 * places the canvas first and then rebuilds the layout, which depends on the new size. Root, scale
 * and group lookups climb the parents on each call and store nothing, so a reparented object gets
 * the right answer at once.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Layout.h"
#include "platform/ui/Selectable.h"

namespace platform {
namespace {
// A function-local static is built on first use, so it does not depend on the order of static
// initialisation. It holds plain pointers, so a canvas must leave it through OnDisable before it
// dies.
std::vector<Canvas*>& Enabled() {
  static std::vector<Canvas*> list;
  return list;
}
}  // namespace

// ---- Canvas ---------------------------------------------------------------------------------

void Canvas::Awake() {
  EnsureRectTransform(*gameObject());
}

void Canvas::OnEnable() {
  // Appending keeps the list in enabling order; a canvas that is disabled and enabled again moves
  // to the end.
  Enabled().push_back(this);
}

void Canvas::OnDisable() {
  std::erase(Enabled(), this);
}

void Canvas::Start() {
  EventSystem::Ensure();
}

void Canvas::LateUpdate() {
  if (isRootCanvas()) UpdateCanvas();
}

const std::vector<Canvas*>& Canvas::enabledCanvases() {
  return Enabled();
}

// Starts at the object itself and passes over disabled canvases, so an enabled one further up can
// still be found.
Canvas* Canvas::Of(const GameObject* obj) {
  for (const GameObject* g = obj; g; g = g->parent())
    if (auto* c = g->GetComponent<Canvas>(); c && c->enabled()) return c;
  return nullptr;
}

bool Canvas::isRootCanvas() const {
  GameObject* go = gameObject();
  // The search starts at the parent, or the canvas would find itself. A canvas without an object
  // counts as a root.
  return !go || !Of(go->parent());
}

Canvas* Canvas::rootCanvas() const {
  Canvas* c = const_cast<Canvas*>(this);
  while (GameObject* go = c->gameObject()) {
    Canvas* up = Of(go->parent());
    if (!up) break;
    c = up;
  }
  return c;
}

RectTransform* Canvas::rectTransform() const {
  return gameObject() ? dynamic_cast<RectTransform*>(gameObject()->transform()) : nullptr;
}

Camera* Canvas::worldCamera() const {
  if (Camera* c = worldCamera_.Get(gameObject())) return c;
  // The same path is tried again as a search from the scene, for a camera that cannot be reached
  // from this node.
  if (!worldCamera_.path().empty())
    if (GameObject* g = GameObject::Find(worldCamera_.path())) return g->GetComponent<Camera>();
  return nullptr;
}

float Canvas::scaleFactor() const {
  const Canvas* root = rootCanvas();
  // A nested canvas takes its root's factor; its own scaling fields have no effect.
  if (root != this) return root->scaleFactor();
  // The factor must be positive because Place divides by it.
  if (!scaleWithScreenSize) return constantScaleFactor > 0 ? constantScaleFactor : 1;
  float w = static_cast<float>(Screen::width()) / std::max(1.f, referenceResolution.x);
  float h = static_cast<float>(Screen::height()) / std::max(1.f, referenceResolution.y);
  float m = std::clamp(matchWidthOrHeight, 0.f, 1.f);
  // This equals w^(1-m) * h^m. With w = 2, h = 0.5 and m = 0.5 the result is 1, so doubling and
  // halving cancel out; a plain average would give 1.25.
  return std::exp2(std::log2(w) * (1 - m) + std::log2(h) * m);
}

// Null makes a camera canvas without a camera count as an overlay. A world canvas falls back to
// the main camera instead.
Camera* Canvas::eventCamera() const {
  const Canvas* root = rootCanvas();
  switch (root->renderMode) {
    case RenderMode::ScreenSpaceOverlay:
      return nullptr;
    case RenderMode::ScreenSpaceCamera:
      return root->worldCamera();
    case RenderMode::WorldSpace:
      if (Camera* c = root->worldCamera()) return c;
      return Camera::main();
  }
  return nullptr;
}

void Canvas::Place() {
  RectTransform* rt = rectTransform();
  if (!rt || renderMode == RenderMode::WorldSpace) return;
  const float sf = scaleFactor();
  const float sw = static_cast<float>(Screen::width());
  const float sh = static_cast<float>(Screen::height());
  Camera* cam = renderMode == RenderMode::ScreenSpaceCamera ? worldCamera() : nullptr;
  // A camera below the canvas would move along with it, so each placement would shift the camera
  // and the next one would chase it. The warning is given once per canvas.
  if (cam && cam->transform()->IsChildOf(rt)) {
    if (!warnedCameraInside_)
      Debug::LogWarning("canvas " + name() + ": its camera is below it; the canvas stays put");
    warnedCameraInside_ = true;
    return;
  }
  rt->SetAnchors({0, 0}, {0, 0});
  rt->SetPivot({0.5f, 0.5f});
  // Size in reference units: a 2160x3840 screen at factor 2 gives 1080x1920.
  rt->SetSizeDelta({sw / sf, sh / sf});
  Vector3 pos{sw / 2, sh / 2, 0};
  Quaternion rot{};
  float scale = sf;
  if (cam) {
    Transform* ct = cam->transform();
    pos = ct->position() + ct->forward() * planeDistance;
    rot = ct->rotation();
    // Height of the view at the canvas plane. The orthographic size is half a height, hence the 2.
    // In perspective, distance 100 and a 60 degree field of view give 2 * 100 * tan(30°), about
    // 115.5.
    float viewHeight = cam->orthographic
                           ? 2 * cam->orthographicSize
                           : 2 * planeDistance * std::tan(cam->fieldOfView * 0.5f * math::kDeg2Rad);
    // The canvas is sh / sf units high, so this scale makes it fill the view height: 115.5 over
    // 1920 units is about 0.06.
    scale = viewHeight / (sh / sf);
  }
  Transform* p = rt->parent();
  Vector3 ps = p ? p->lossyScale() : Vector3::one();
  // Dividing by the parent's world scale cancels it out of the local scale. An axis the parent has
  // flattened to 0 gets 0 instead of infinity.
  auto safe = [](float a, float b) { return b == 0 ? 0.f : a / b; };
  rt->SetLocalScale({safe(scale, ps.x), safe(scale, ps.y), safe(scale, ps.z)});
  rt->SetRotation(rot);
  rt->SetPosition(pos);
}

void Canvas::UpdateCanvas() {
  if (isRootCanvas()) Place();
  if (RectTransform* rt = rectTransform()) UiLayout::Rebuild(rt);
}

void Canvas::ForceUpdateCanvases() {
  auto& list = Enabled();
  // Goes by index and reads the size each time, because an update may enable a canvas and grow the
  // list, which would invalidate iterators.
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i]->isRootCanvas()) list[i]->UpdateCanvas();
}

// ---- CanvasGroup ----------------------------------------------------------------------------

void CanvasGroup::Awake() {
  EnsureRectTransform(*gameObject());
}

void CanvasGroup::SetInteractable(bool on) {
  if (interactable_ == on) return;
  // Stored before the widgets refresh, so that they see the new value when they ask.
  interactable_ = on;
  if (GameObject* go = gameObject())
    for (Selectable* s : go->GetComponentsInChildren<Selectable>(true)) s->RefreshState();
}

float CanvasGroup::EffectiveAlpha(const GameObject* obj) {
  float a = 1;
  for (const GameObject* g = obj; g; g = g->parent()) {
    bool stop = false;
    for (const auto& c : g->components()) {
      auto* cg = dynamic_cast<const CanvasGroup*>(c.get());
      if (!cg || !cg->enabled()) continue;
      a *= cg->alpha();
      // The climb stops only after this object's remaining components, so a second group on the
      // same object still counts. Alphas of 0.5 inside 0.5 give 0.25, or 0.5 when the inner group
      // ignores its parents.
      stop = stop || cg->ignoreParentGroups;
    }
    if (stop) break;
  }
  return a;
}

bool CanvasGroup::AllowsInteraction(const GameObject* obj) {
  for (const GameObject* g = obj; g; g = g->parent()) {
    bool stop = false;
    for (const auto& c : g->components()) {
      auto* cg = dynamic_cast<const CanvasGroup*>(c.get());
      if (!cg || !cg->enabled()) continue;
      // A group's own refusal comes before its ignoreParentGroups, which only shields from groups
      // higher up.
      if (!cg->interactable()) return false;
      stop = stop || cg->ignoreParentGroups;
    }
    if (stop) break;
  }
  return true;
}

bool CanvasGroup::AllowsRaycasts(const GameObject* obj) {
  for (const GameObject* g = obj; g; g = g->parent()) {
    bool stop = false;
    for (const auto& c : g->components()) {
      auto* cg = dynamic_cast<const CanvasGroup*>(c.get());
      if (!cg || !cg->enabled()) continue;
      if (!cg->blocksRaycasts) return false;
      stop = stop || cg->ignoreParentGroups;
    }
    if (stop) break;
  }
  return true;
}

}  // namespace platform
