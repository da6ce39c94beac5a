// What the renderer's walks look for in a component (a canvas, a graphic, a mask, a billboard…),
// worked out once per dynamic type with dynamic_cast and kept: the walks visit every component
// of the scene and the UI each frame, and a failed dynamic_cast compares type names.
//
//   if (kinds.Of(c) & kImage) DrawImage(static_cast<Image&>(c), …);
#pragma once

#include <cstdint>

#include "platform/engine/CachedCast.h"
#include "platform/engine/Component.h"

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
  uint32_t Of(const Component& c) {
    const std::type_info* type = &typeid(c);
    if (const uint32_t* k = table_.Find(type)) return *k;
    const uint32_t k = Classify(c);
    table_.Insert(type, k);
    return k;
  }

 private:
  static uint32_t Classify(const Component& c);
  TypeTable<uint32_t> table_;
};

}  // namespace platform::render
