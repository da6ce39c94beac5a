// What the renderer draws besides UI widgets, as components the farm (and the guide) put on
// their objects. SDL-free: game code may add them.
//
//   SpriteRenderer  a picture standing in the farm (an animal, a building, a crab): a
//                   billboard whose bottom centre sits on the object, `height` world units tall,
//                   posed by `pose` (Stand, Eat, Walk) and sized by `stage` (Calf, Grown).
//   GroundRenderer  a flat rectangle on the X–Z plane (the meadow, a land, a road); a land
//                   that is `locked` is drawn greyed with a lock.
//   UiHole          on a UI Image (the guide overlay): the image is drawn everywhere except a
//                   rectangle around `target` (padded), so the pointed-at button shows through.
// Particle effects (engine ParticleEffect) are drawn as short sparkles while they play: in the
// farm around their object, in the UI as a widening ring at their rect.
//
// Prefab type names and fields (RegisterRenderComponents):
//   "SpriteRenderer": sprite, color, height, pose ("Stand"/"Eat"/"Walk"),
//                     stage ("Grown"/"Calf"), calfScale, shadow, flipX, faceMotion
//   "GroundRenderer": size [x, z], color, sprite, look ("Plain"/"Land"), locked, lockedColor,
//                     sortingOrder
//   "UiHole": target (path from the node), padding [x, y], round (bool)
#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/ui/NodeRef.h"
#include "platform/ui/Rect.h"
#include "platform/ui/RectTransform.h"

namespace platform::render {

class SpriteRenderer : public Component {
 public:
  enum class Pose { Stand, Eat, Walk };
  enum class Stage { Grown, Calf };

  SpriteRenderer() { SetReceivesFrameHooks(false); }
  SpriteRenderer(const SpriteRenderer&) = default;

  std::string sprite;
  Color color = Color::white();
  float height = 8;  // world units, grown
  Pose pose = Pose::Stand;
  Stage stage = Stage::Grown;
  float calfScale = 0.6f;
  bool shadow = true;
  bool flipX = false;
  // Mirrors the picture so it faces the way its object's forward points on screen (animals'
  // emoji face left).
  bool faceMotion = true;

  float scale() const { return stage == Stage::Calf ? calfScale : 1.f; }
};

class GroundRenderer : public Component {
 public:
  enum class Look { Plain, Land };

  GroundRenderer() { SetReceivesFrameHooks(false); }
  GroundRenderer(const GroundRenderer&) = default;

  Vector2 size{10, 10};  // extent along world x and z, times the object's scale
  Color color{0.49f, 0.78f, 0.31f, 1};
  std::string sprite;  // a texture stretched over it; empty: flat colour
  Look look = Look::Plain;
  bool locked = false;
  Color lockedColor{0.56f, 0.58f, 0.55f, 1};
  int sortingOrder = 0;  // ground pieces draw in this order (then far to near)
};

class UiHole : public Component {
 public:
  UiHole() { SetReceivesFrameHooks(false); }
  UiHole(const UiHole&) = default;

  RectTransform* target() const { return target_.Get(gameObject()); }
  void SetTarget(RectTransform* t) { target_.Set(gameObject(), t); }
  void SetTargetPath(std::string path) { target_.SetPath(std::move(path)); }
  Vector2 padding{16, 16};  // reference pixels around the target
  // A round hole: the circle inscribed in the padded target (a plain-coloured image only;
  // a textured one keeps the rectangular hole).
  bool round = false;

 private:
  NodeRef<RectTransform> target_;
};

// Registers the three with the prefab reader; calling it again is harmless.
void RegisterRenderComponents();

}  // namespace platform::render
