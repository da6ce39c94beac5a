// What the UI draws and what pointer raycasts hit: images, raw images and labels derive
// from `Graphic`. A graphic is hit when it is active and enabled, `raycastTarget` is set, no
// CanvasGroup above blocks raycasts, no mask above clips the point, and the point lies in its
// rect. Its drawn opacity is colour alpha × tint alpha × the CanvasGroups above.
#pragma once

#include "platform/engine/Camera.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/ui/RectTransform.h"

namespace platform {

class Canvas;

class Graphic : public Component {
 public:
  Graphic() { SetReceivesFrameHooks(false); }
  Graphic(const Graphic&) = default;

  const Color& color() const { return color_; }
  void SetColor(Color c) { color_ = c; }
  // A second colour multiplied in by widget transitions (pressed, disabled), so they never
  // overwrite the colour game code sets.
  const Color& tint() const { return tint_; }
  void SetTint(Color c) { tint_ = c; }
  bool raycastTarget = true;

  RectTransform* rectTransform() const;
  // The nearest canvas above (or on) this graphic.
  Canvas* canvas() const;
  float EffectiveAlpha() const;
  // Whether a screen point (seen through `eventCamera`, none for an overlay) falls in it.
  virtual bool HitTest(Vector2 screenPoint, const Camera* eventCamera) const;

 protected:
  void Awake() override;

 private:
  Color color_ = Color::white();
  Color tint_ = Color::white();
};

// Clips pointer hits (and, for renderers, drawing) of everything below it to its own rect.
class RectMask2D : public Component {
 public:
  RectMask2D() { SetReceivesFrameHooks(false); }
  RectMask2D(const RectMask2D&) = default;

 protected:
  void Awake() override;
};

// The same clipping, shaped by the graphic on its node (here: its rect); `showMaskGraphic`
// says whether that graphic itself is drawn.
class Mask : public RectMask2D {
 public:
  bool showMaskGraphic = true;
};

}  // namespace platform
