// What the renderer's walks look for in a component (a canvas, a graphic, a mask, a billboard…),
// worked out once per dynamic type with dynamic_cast and kept: the walks visit every component
// of the scene and the UI each frame, and a failed dynamic_cast compares type names.
//
//   if (kinds.Of(c) & kImage) DrawImage(static_cast<Image&>(c), …);
#pragma once

#include <cstddef>
#include <cstdint>
#include <typeinfo>
#include <vector>

namespace platform {
class Component;
}

namespace platform::render {

enum ComponentKind : uint32_t {
  kCanvas = 1u << 0,
  kCanvasGroup = 1u << 1,
  kRectMask = 1u << 2,  // RectMask2D, or a Mask
  kMask = 1u << 3,
  kWebView = 1u << 4,
  kGraphic = 1u << 5,  // Image, RawImage, Text and any other Graphic
  kImage = 1u << 6,
  kRawImage = 1u << 7,
  kText = 1u << 8,
  kParticleEffect = 1u << 9,
  kSpriteRenderer = 1u << 10,
  kGroundRenderer = 1u << 11,
  kUiHole = 1u << 12,
  kRectTransform = 1u << 13,
};

class ComponentKinds {
 public:
  // The kinds `c` is (a bit of ComponentKind for each class it derives from).
  uint32_t Of(const Component& c);

 private:
  static uint32_t Classify(const Component& c);
  void Grow();

  // Open addressing by the type's identity; a type never seen has no slot yet.
  struct Slot {
    const std::type_info* type = nullptr;
    uint32_t kinds = 0;
  };
  std::vector<Slot> slots_ = std::vector<Slot>(64);
  size_t used_ = 0;
};

}  // namespace platform::render
