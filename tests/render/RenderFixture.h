// A fresh engine over the game's assets (and the build's generated atlas), an offscreen
// software renderer of 540 × 960 (half the reference resolution) on a black background, and
// an overlay canvas with the reference resolution 1080 × 1920; helpers to build UI nodes and
// to look at the drawn pixels (x right, y down from the top-left, as a person sees them).
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ParticleEffect.h"
#include "platform/engine/Prefab.h"
#include "platform/image/Png.h"
#include "platform/render/Renderer.h"
#include "platform/render/SceneRenderers.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiComponents.h"
#include "support/EngineFixture.h"

namespace render_test {

struct Px {
  int r, g, b, a;
};

inline bool Near(Px p, int r, int g, int b, int tol = 24) {
  return std::abs(p.r - r) <= tol && std::abs(p.g - g) <= tol && std::abs(p.b - b) <= tol;
}
inline bool IsBackground(Px p) {
  return p.r < 8 && p.g < 8 && p.b < 8;
}

// The game's UI root and HUD carry two game components (the touch effect, the HUD button's
// motions); these tests read those prefabs without the game: stand-ins that draw nothing.
class GameComponentStandIn : public platform::Component {};
inline void RegisterGameComponentStandIns() {
  if (!platform::ComponentRegistry::Has("ParticleEffect")) platform::ParticleEffect::Register();
  if (!platform::ComponentRegistry::Has("InputMgr"))
    platform::ComponentRegistry::Register<GameComponentStandIn>("InputMgr");
  if (!platform::ComponentRegistry::Has("UIAnimation"))
    platform::ComponentRegistry::Register<GameComponentStandIn>(
        "UIAnimation", [](GameComponentStandIn&, platform::FieldReader& r) {
          for (const char* key : {"ChoseAnimationType", "PlayType", "AnimationDuration", "Scala",
                                  "Delay", "TweenEase", "motion", "playOnShow", "playOnHide",
                                  "IsOutOfScreen", "Curve", "IsUseTweenEase"})
            r.Raw(key);
        });
}

// Pixels of `b` with no pixel like them (every channel within `tol`) at or next to the same
// place in `a`: two drawings of one picture differ by a pixel's shift or a smoother edge only.
inline int PixelsUnlike(const platform::Texture2D& a, const platform::Texture2D& b, int tol = 60) {
  int n = 0;
  for (int y = 0; y < b.height(); ++y)
    for (int x = 0; x < b.width(); ++x) {
      const platform::Rgba8 q = b.GetPixel(x, y);
      bool like = false;
      for (int dy = -1; dy <= 1 && !like; ++dy)
        for (int dx = -1; dx <= 1 && !like; ++dx) {
          const int ax = x + dx, ay = y + dy;
          if (ax < 0 || ay < 0 || ax >= a.width() || ay >= a.height()) continue;
          const platform::Rgba8 p = a.GetPixel(ax, ay);
          like = std::abs(p.r - q.r) <= tol && std::abs(p.g - q.g) <= tol &&
                 std::abs(p.b - q.b) <= tol;
        }
      n += !like;
    }
  return n;
}

class RenderTest : public testing_support::EngineTest {
 protected:
  static constexpr int kW = 540, kH = 960;

  void SetUp() override {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);  // before SDL starts its video
    EngineTest::SetUp();
    platform::RegisterUiComponents();
    platform::render::RegisterRenderComponents();
    platform::RegisterImageLoaders();
    platform::Camera::Register();  // UICanvas carries a camera
    RegisterGameComponentStandIns();
    platform::render::RendererOptions o;
    o.clearColor = platform::Color::black();
    renderer = platform::render::Renderer::CreateOffscreen(kW, kH, o);
    auto* go = platform::GameObject::Create("Canvas");
    canvas = go->AddComponent<platform::Canvas>();
    root = canvas->rectTransform();
    Frames(1);
  }
  void TearDown() override {
    renderer.reset();
    platform::Screen::SetSize(1080, 1920);
    EngineTest::TearDown();
  }
  std::string assetsPath() override { return IDLEFARM_SOURCE_ASSETS; }
  std::string generatedAssetsPath() override { return IDLEFARM_GENERATED_ASSETS; }

  // A UI node in reference pixels, centred in its parent unless told otherwise.
  platform::RectTransform* Node(const std::string& name, platform::Transform* parent,
                                platform::Vector2 pos, platform::Vector2 size,
                                platform::Vector2 anchorMin = {0.5f, 0.5f},
                                platform::Vector2 anchorMax = {0.5f, 0.5f}) {
    auto* go = platform::GameObject::Create(name, parent ? parent : root);
    auto* rt = platform::EnsureRectTransform(*go);
    rt->SetAnchors(anchorMin, anchorMax);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(pos);
    return rt;
  }

  // One engine frame, then one drawn frame, captured.
  void Draw() {
    Frames(1);
    renderer->DrawFrame();
    shot = renderer->Capture();
  }
  Px At(int x, int y) const {
    auto p = shot->GetPixel(x, y);
    return {p.r, p.g, p.b, p.a};
  }
  // Pixels of the box [x0, x1) × [y0, y1) for which `pred` holds.
  int Count(int x0, int y0, int x1, int y1, const std::function<bool(Px)>& pred) const {
    int n = 0;
    for (int y = std::max(0, y0); y < std::min(kH, y1); ++y)
      for (int x = std::max(0, x0); x < std::min(kW, x1); ++x)
        if (pred(At(x, y))) ++n;
    return n;
  }
  int CountNonBackground(int x0, int y0, int x1, int y1) const {
    return Count(x0, y0, x1, y1, [](Px p) { return !IsBackground(p); });
  }
  // The bounding box of the non-background pixels: {x0, y0, x1, y1} (x1, y1 exclusive).
  std::array<int, 4> Extent() const {
    std::array<int, 4> e{kW, kH, 0, 0};
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x)
        if (!IsBackground(At(x, y))) {
          e[0] = std::min(e[0], x), e[1] = std::min(e[1], y);
          e[2] = std::max(e[2], x + 1), e[3] = std::max(e[3], y + 1);
        }
    return e;
  }

  std::unique_ptr<platform::render::Renderer> renderer;
  std::unique_ptr<platform::Texture2D> shot;
  platform::Canvas* canvas = nullptr;
  platform::RectTransform* root = nullptr;
};

}  // namespace render_test
