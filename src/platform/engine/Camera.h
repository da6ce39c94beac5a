// Cameras and the screen. A camera looks along its +Z axis (Y up); screen points are pixels
// from the bottom-left corner, with z the distance in front of the camera. Projections
// world ↔ viewport ↔ screen let UI elements follow scene objects.
#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace platform {

class Screen {
 public:
  static int width() { return width_; }
  static int height() { return height_; }
  // Set by the front end (the window's size); a portrait phone until then.
  static void SetSize(int w, int h) {
    width_ = w > 0 ? w : 1;
    height_ = h > 0 ? h : 1;
  }

 private:
  static inline int width_ = 1080;
  static inline int height_ = 1920;
};

struct Ray {
  Vector3 origin;
  Vector3 direction;
  Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

class Camera : public Component {
 public:
  float fieldOfView = 75;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;
  bool orthographic = false;
  float orthographicSize = 5;  // half the view's height in world units
  float depth = 0;             // drawing order among cameras
  Color backgroundColor{0.19f, 0.30f, 0.47f, 1};

  // "Camera" in the prefab registry, with the fields above under their own names.
  static void Register();

  // The first active camera tagged "MainCamera", or none.
  static Camera* main();
  static std::vector<Camera*> allCameras();

  float aspect() const { return static_cast<float>(Screen::width()) / Screen::height(); }
  int pixelWidth() const { return Screen::width(); }
  int pixelHeight() const { return Screen::height(); }

  // World to viewport and screen points through the camera as it stands now, its place, turn
  // and lens worked out once: for many points at once (the same answers as the calls below).
  struct Projection {
    Vector3 position;
    Quaternion inverseRotation;
    bool orthographic = false;
    float orthographicSize = 5, tanHalf = 1, aspect = 1;
    int pixelWidth = 1, pixelHeight = 1;
    Vector3 WorldToViewportPoint(const Vector3& world) const;
    Vector3 WorldToScreenPoint(const Vector3& world) const;
  };
  Projection projection() const;

  Vector3 WorldToViewportPoint(const Vector3& world) const;
  Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
  Vector3 WorldToScreenPoint(const Vector3& world) const;
  Vector3 ScreenToWorldPoint(const Vector3& screen) const;
  Vector3 ScreenToViewportPoint(const Vector3& screen) const;
  Ray ScreenPointToRay(const Vector3& screen) const;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace platform
