// The root of a UI tree. A root canvas sizes itself to the screen in reference pixels and
// places itself in the world:
//   ScreenSpaceOverlay  world units are screen pixels (the canvas spans (0,0)..(w,h), z 0);
//   ScreenSpaceCamera   a plane `planeDistance` in front of `worldCamera`, filling its view
//                       (without a camera it behaves as an overlay);
//   WorldSpace          stays where its transform puts it, and keeps its own size.
// The scale to the screen blends the width and height ratios to the reference resolution in
// log space by `matchWidthOrHeight` (0: width decides, 1: height).
//
// Draw order (and so raycast order, reversed): overlay canvases above camera and world ones;
// among those, by camera depth; then by `sortingOrder`; then in the order they were enabled.
// Within a canvas, hierarchy order (parents before children, children in order). A nested
// canvas with `overrideSorting` is drawn as a canvas of its own.
//
// Every frame (LateUpdate) a root canvas places itself and runs the layout pass of its tree
// (layout groups and size fitters). The first canvas to start makes an EventSystem when none
// exists, so every UI receives pointer events.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/Camera.h"
#include "platform/engine/Component.h"
#include "platform/ui/NodeRef.h"
#include "platform/ui/RectTransform.h"

namespace platform {

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

class Canvas : public Component {
 public:
  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  int sortingOrder = 0;
  bool overrideSorting = false;
  float planeDistance = 100;
  Vector2 referenceResolution{1080, 1920};
  float matchWidthOrHeight = 0;
  // false: a constant `scaleFactor` instead of following the screen size.
  bool scaleWithScreenSize = true;
  float constantScaleFactor = 1;

  Camera* worldCamera() const;
  void SetWorldCamera(Camera* camera) { worldCamera_.Set(gameObject(), camera); }
  // A path from this node to the camera's node; when it finds nothing, the first object by
  // that name or path in the loaded scenes.
  void SetWorldCameraPath(std::string path) { worldCamera_.SetPath(std::move(path)); }

  float scaleFactor() const;
  // The camera through which screen points map to this canvas' plane; none for an overlay.
  Camera* eventCamera() const;
  bool isRootCanvas() const;
  Canvas* rootCanvas() const;
  // Drawn as a canvas of its own.
  bool isSortingRoot() const { return isRootCanvas() || overrideSorting; }
  RectTransform* rectTransform() const;

  // Placement (root canvases) and the layout pass of the tree.
  void UpdateCanvas();
  // UpdateCanvas on every root canvas; the event system runs it before raycasting.
  static void ForceUpdateCanvases();
  // Enabled canvases, in the order they were enabled.
  static const std::vector<Canvas*>& enabledCanvases();
  // The nearest canvas on the object or above it, or none.
  static Canvas* Of(const GameObject* obj);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void LateUpdate() override;

 private:
  void Place();
  NodeRef<Camera> worldCamera_;
  bool warnedCameraInside_ = false;
};

// Fades and gates a subtree: alpha multiplies with the groups above (unless
// `ignoreParentGroups`), `interactable` false disables the widgets below, `blocksRaycasts`
// false lets pointer hits pass through the subtree.
class CanvasGroup : public Component {
 public:
  CanvasGroup() { SetReceivesFrameHooks(false); }
  CanvasGroup(const CanvasGroup&) = default;

  float alpha() const { return alpha_; }
  void SetAlpha(float a) { alpha_ = a < 0 ? 0 : (a > 1 ? 1 : a); }
  bool interactable() const { return interactable_; }
  void SetInteractable(bool on);
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

  // The product of the enabled groups' alphas from `obj` up.
  static float EffectiveAlpha(const GameObject* obj);
  // False when an enabled group on or above `obj` is not interactable.
  static bool AllowsInteraction(const GameObject* obj);
  // False when an enabled group on or above `obj` does not block raycasts.
  static bool AllowsRaycasts(const GameObject* obj);

 protected:
  void Awake() override;

 private:
  float alpha_ = 1;
  bool interactable_ = true;
};

}  // namespace platform
