/*
 * Tests a component against each class the renderer's walks look for and gathers the matches in
 * one bit mask. `ComponentKinds::Of` keeps the answer for the dynamic type, so it must depend on
 * the type alone, never on a component's state.
 */
#include "platform/render/ComponentKinds.h"

#include "platform/engine/ParticleEffect.h"
#include "platform/render/SceneRenderers.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/WebView.h"

namespace platform::render {
uint32_t ComponentKinds::Classify(const Component& c) {
  uint32_t k = 0;
  // The tests are independent, with no early exit, because one component can match several: an
  // `Image` gets `kGraphic` and `kImage`, 32 + 64 = 96.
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

}  // namespace platform::render
