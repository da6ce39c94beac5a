#include "platform/render/ComponentKinds.h"

#include <cstddef>
#include <utility>

#include "platform/engine/ParticleEffect.h"
#include "platform/render/SceneRenderers.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/WebView.h"

namespace platform::render {
namespace {

size_t SlotOf(const std::type_info* t, size_t mask) {
  auto v = reinterpret_cast<uintptr_t>(t);
  return ((v >> 4) * 0x9E3779B97F4A7C15ull >> 32) & mask;
}

}  // namespace

uint32_t ComponentKinds::Classify(const Component& c) {
  uint32_t k = 0;
  auto is = [&](auto* p, ComponentKind kind) {
    if (p) k |= kind;
  };
  is(dynamic_cast<const Canvas*>(&c), kCanvas);
  is(dynamic_cast<const CanvasGroup*>(&c), kCanvasGroup);
  is(dynamic_cast<const RectMask2D*>(&c), kRectMask);
  is(dynamic_cast<const Mask*>(&c), kMask);
  is(dynamic_cast<const WebView*>(&c), kWebView);
  is(dynamic_cast<const Graphic*>(&c), kGraphic);
  is(dynamic_cast<const Image*>(&c), kImage);
  is(dynamic_cast<const RawImage*>(&c), kRawImage);
  is(dynamic_cast<const Text*>(&c), kText);
  is(dynamic_cast<const ParticleEffect*>(&c), kParticleEffect);
  is(dynamic_cast<const SpriteRenderer*>(&c), kSpriteRenderer);
  is(dynamic_cast<const GroundRenderer*>(&c), kGroundRenderer);
  is(dynamic_cast<const UiHole*>(&c), kUiHole);
  is(dynamic_cast<const RectTransform*>(&c), kRectTransform);
  return k;
}

uint32_t ComponentKinds::Of(const Component& c) {
  const std::type_info* t = &typeid(c);
  const size_t mask = slots_.size() - 1;
  for (size_t i = SlotOf(t, mask);; i = (i + 1) & mask) {
    Slot& s = slots_[i];
    if (s.type == t) return s.kinds;
    if (s.type) continue;
    s = {t, Classify(c)};
    const uint32_t kinds = s.kinds;
    if (++used_ * 2 > slots_.size()) Grow();
    return kinds;
  }
}

void ComponentKinds::Grow() {
  std::vector<Slot> old = std::exchange(slots_, std::vector<Slot>(slots_.size() * 2));
  const size_t mask = slots_.size() - 1;
  for (const Slot& s : old) {
    if (!s.type) continue;
    size_t i = SlotOf(s.type, mask);
    while (slots_[i].type) i = (i + 1) & mask;
    slots_[i] = s;
  }
}

}  // namespace platform::render
