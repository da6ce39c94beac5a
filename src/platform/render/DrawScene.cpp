// The farm pass, 2.5D: through each scene camera (enabled cameras not under a canvas, by
// depth), the ground pieces flat on the X–Z plane (clipped at the near plane), then the
// billboards and effects from far to near.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ParticleEffect.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "platform/render/PolygonSpans.h"
#include "platform/render/RendererImpl.h"
#include "platform/render/SceneRenderers.h"
#include "platform/ui/Canvas.h"

namespace platform::render {
namespace {

// A per-object phase, so a herd does not bob in step.
float Phase(const void* p) {
  auto v = reinterpret_cast<uintptr_t>(p);
  return static_cast<float>((v >> 4) % 628) / 100.f;
}

}  // namespace

// Where a ground piece lies, worked out once for its several fills: the same sums as
// Transform::TransformPoint.
struct WorldFrame {
  explicit WorldFrame(const Transform& t)
      : position(t.position()), rotation(t.rotation()), scale(t.lossyScale()) {}
  Vector3 Point(const Vector3& local) const {
    return position + rotation * Vector3::Scale(scale, local);
  }
  Vector3 position;
  Quaternion rotation;
  Vector3 scale;
};

Component* Renderer::Impl::FirstOfKind(const GameObject* g, uint32_t kind) {
  for (const auto& c : g->components())
    if (kinds.Of(*c) & kind && c->isActiveAndEnabled()) return c.get();
  return nullptr;
}

bool Renderer::Impl::UnderCanvas(const GameObject* g) {
  for (; g; g = g->parent())
    if (FirstOfKind(g, kCanvas)) return true;
  return false;
}

void Renderer::Impl::CollectScene(GameObject* g) {
  if (!g->activeSelf()) return;
  const size_t sprites = scene.sprites.size(), grounds = scene.grounds.size(),
               effects = scene.effects.size();
  for (const auto& c : g->components()) {
    Component* comp = c.get();
    const uint32_t k = kinds.Of(*comp);
    if (!(k & (kCanvas | kSpriteRenderer | kGroundRenderer | kParticleEffect)) || !comp->enabled())
      continue;
    if (k & kCanvas) {  // the UI's
      scene.sprites.resize(sprites);
      scene.grounds.resize(grounds);
      scene.effects.resize(effects);
      return;
    }
    if (k & kSpriteRenderer)
      scene.sprites.push_back(static_cast<SpriteRenderer*>(comp));
    else if (k & kGroundRenderer)
      scene.grounds.push_back(static_cast<GroundRenderer*>(comp));
    else if (auto* fx = static_cast<ParticleEffect*>(comp); fx->isPlaying())
      scene.effects.push_back(fx);
  }
  for (const auto& child : g->children()) CollectScene(child.get());
}

void Renderer::Impl::DrawScene() {
  scene.grounds.clear();
  scene.sprites.clear();
  scene.effects.clear();
  sceneCameras.clear();
  groundFill = 0;
  for (Camera* cam : Camera::allCameras())
    if (cam->isActiveAndEnabled() && !UnderCanvas(cam->gameObject())) sceneCameras.push_back(cam);
  if (sceneCameras.empty()) {
    Clear(options.clearColor);
    return;
  }
  // Cleared by the first camera only where its first ground piece leaves the target uncovered
  // (clearing a full-screen target costs as much as filling it).
  clearPending = true;
  clearColor = sceneCameras.front()->backgroundColor;
  if (Engine* e = Engine::Current())
    for (Scene* s : e->loadedScenes())
      for (const auto& root : s->roots()) CollectScene(root.get());
  for (Camera* cam : sceneCameras) DrawSceneThrough(*cam);
}

// What the farm pass needs of one camera: world to view space (for depths and the near plane)
// and world to screen, in SDL pixels (y down).
struct SceneView {
  SceneView(Camera& camera, int targetHeight)
      : cam(camera),
        projection(camera.projection()),
        pos(projection.position),
        rot(camera.transform()->rotation()),
        inv(projection.inverseRotation),
        nearZ(std::max(0.01f, camera.nearClipPlane)),
        H(static_cast<float>(targetHeight)) {}

  Vector3 ToView(const Vector3& w) const { return inv * (w - pos); }
  SDL_FPoint Project(const Vector3& w) const {
    Vector3 s = projection.WorldToScreenPoint(w);
    return SDL_FPoint{s.x, H - s.y};
  }
  // Screen pixels per world unit at a view depth.
  float PixelsPerUnit(float z) const {
    if (cam.orthographic) return H / (2 * std::max(1e-3f, cam.orthographicSize));
    float tanHalf = std::tan(cam.fieldOfView * 0.5f * math::kDeg2Rad);
    return H / (2 * std::max(1e-3f, z) * tanHalf);
  }

  Camera& cam;
  Camera::Projection projection;
  Vector3 pos;
  Quaternion rot, inv;
  float nearZ;
  float H;
};

void Renderer::Impl::DrawSceneThrough(Camera& cam) {
  const SceneView view(cam, height);
  DrawGrounds(view);
  if (clearPending) {  // no ground
    clearPending = false;
    Clear(clearColor);
  }
  DrawBillboards(view);
}

// ---- ground ----

void Renderer::Impl::DrawGrounds(const SceneView& view) {
  std::vector<std::pair<float, GroundRenderer*>> grounds;
  for (GroundRenderer* g : scene.grounds)
    grounds.push_back({view.ToView(g->transform()->position()).z, g});
  std::stable_sort(grounds.begin(), grounds.end(), [](auto& a, auto& b) {
    if (a.second->sortingOrder != b.second->sortingOrder)
      return a.second->sortingOrder < b.second->sortingOrder;
    return a.first > b.first;
  });
  for (auto& [z, g] : grounds) {
    if (g->look == GroundRenderer::Look::Land) {
      DrawLand(view, *g);
      continue;
    }
    const float hx = g->size.x / 2, hz = g->size.y / 2;
    const SpriteInfo* s = Sprite(g->sprite);
    Color c = g->color;
    if (s && s->solid)
      c = {c.r * s->solidColor.r, c.g * s->solidColor.g, c.b * s->solidColor.b, c.a};
    FillGround(view, WorldFrame(*g->transform()), -hx, -hz, hx, hz, c);
  }
}

void Renderer::Impl::DrawLand(const SceneView& view, GroundRenderer& g) {
  Transform* t = g.transform();
  const WorldFrame frame(*t);
  const float hx = g.size.x / 2, hz = g.size.y / 2;
  const Color base = g.locked ? g.lockedColor : g.color;
  // A rim a little darker than the soil, the soil, and furrows across it.
  FillGround(view, frame, -hx, -hz, hx, hz,
             {base.r * 0.72f, base.g * 0.72f, base.b * 0.72f, base.a});
  const float rim = std::min(hx, hz) * 0.08f;
  FillGround(view, frame, -hx + rim, -hz + rim, hx - rim, hz - rim, base);
  if (!g.locked) {
    const Color furrow{base.r * 0.82f, base.g * 0.82f, base.b * 0.82f, base.a};
    const int rows = 5;
    for (int i = 0; i < rows; ++i) {
      float zc = -hz + rim + (2 * (hz - rim)) * (i + 0.5f) / rows;
      FillGround(view, frame, -hx + 2 * rim, zc - rim * 0.3f, hx - 2 * rim, zc + rim * 0.3f,
                 furrow);
    }
  } else if (const SpriteInfo* lock = Sprite("Lock")) {
    Vector3 v = view.ToView(frame.position);
    if (v.z > view.nearZ) {
      SDL_FPoint s = view.Project(frame.position);
      float size = std::min(g.size.x * frame.scale.x, g.size.y * frame.scale.z) * 0.35f *
                   view.PixelsPerUnit(v.z);
      DrawSpriteBox(lock, {s.x - size / 2, s.y - size / 2, size, size}, Color::white(), 0,
                    {size / 2, size / 2}, false);
    }
  }
}

void Renderer::Impl::FillGround(const SceneView& view, const WorldFrame& frame, float x0, float z0,
                                float x1, float z1, const Color& c) {
  const Vector3 local[4] = {{x0, 0, z0}, {x0, 0, z1}, {x1, 0, z1}, {x1, 0, z0}};
  Vector3 poly[4];
  for (int i = 0; i < 4; ++i) poly[i] = view.ToView(frame.Point(local[i]));
  SDL_FPoint pts[8];  // a quad cut by one plane keeps at most five corners
  size_t n = 0;
  const float nz = view.nearZ;
  for (int i = 0; i < 4; ++i) {
    const Vector3& a = poly[i];
    const Vector3& b = poly[(i + 1) % 4];
    if (a.z >= nz) pts[n++] = view.Project(view.pos + view.rot * a);
    if ((a.z >= nz) != (b.z >= nz))
      pts[n++] = view.Project(view.pos + view.rot * Vector3::Lerp(a, b, (nz - a.z) / (b.z - a.z)));
  }
  // Points near the near plane project far off screen; the spans clip them to the target.
  // The ground stands still while the herd moves: the same corners give the same rows as the
  // last frame's fill in this place.
  if (groundFill == groundSpans.size()) groundSpans.emplace_back();
  GroundSpans& g = groundSpans[groundFill++];
  if (g.count != n || g.width != width || g.height != height ||
      std::memcmp(g.corners, pts, n * sizeof *pts) != 0) {
    std::memcpy(g.corners, pts, n * sizeof *pts);
    g.count = n, g.width = width, g.height = height;
    ConvexSpans(pts, n, width, height, g.spans);
  }
  if (clearPending) {
    clearPending = false;
    if (ToSdlColor(c).a == 255)
      ClearAround(g.spans);
    else
      Clear(clearColor);
  }
  FillSpans(c, g.spans);
}

// The background wherever the first ground piece (opaque) does not cover: above and below its
// rows and beside each of them, as rectangles of the same colour as a clear.
void Renderer::Impl::ClearAround(const std::vector<SDL_Rect>& spans) {
  std::vector<SDL_Rect>& out = clearScratch;
  out.clear();
  // Beside the rows, one run a side, grown downwards while the next rows leave the same.
  auto add = [&](int x, int y, int w, int h) {
    if (w <= 0 || h <= 0) return;
    for (size_t i = out.size() >= 2 ? out.size() - 2 : 0; i < out.size(); ++i) {
      SDL_Rect& r = out[i];
      if (r.x == x && r.w == w && r.y + r.h == y) {
        r.h += h;
        return;
      }
    }
    out.push_back({x, y, w, h});
  };
  int y = 0;
  for (const SDL_Rect& r : spans) {
    add(0, y, width, r.y - y);
    add(0, r.y, r.x, r.h);
    add(r.x + r.w, r.y, width - r.x - r.w, r.h);
    y = r.y + r.h;
  }
  add(0, y, width, height - y);
  if (out.empty()) return;  // covered whole: clearing would cost as much as the fill
  const SDL_Color s = ToSdlColor(clearColor);
  SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(sdl, s.r, s.g, s.b, 255);
  RenderFillRects(out.data(), static_cast<int>(out.size()));
  ++stats.drawCalls;
}

// ---- billboards and effects, far to near ----

void Renderer::Impl::DrawBillboards(const SceneView& view) {
  struct Item {
    float z;
    Vector3 at;  // world position
    SpriteRenderer* sprite;
    ParticleEffect* fx;
  };
  std::vector<Item> items;
  for (SpriteRenderer* s : scene.sprites) {
    const Vector3 at = s->transform()->position();
    items.push_back({view.ToView(at).z, at, s, nullptr});
  }
  for (ParticleEffect* fx : scene.effects) {
    const Vector3 at = fx->transform()->position();
    items.push_back({view.ToView(at).z, at, nullptr, fx});
  }
  std::stable_sort(items.begin(), items.end(),
                   [](const Item& a, const Item& b) { return a.z > b.z; });
  const SpriteInfo* shadow = Sprite("Shadow");
  const SpriteInfo* spark = Sprite("Sparkle");
  const float now = Time::time();
  for (const Item& it : items) {
    if (it.z <= view.nearZ) continue;
    const float ppu = view.PixelsPerUnit(it.z);
    if (it.fx)
      DrawSparkles(view, *it.fx, it.at, ppu, spark);
    else
      DrawBillboard(view, *it.sprite, it.at, ppu, shadow, now);
  }
}

void Renderer::Impl::DrawSparkles(const SceneView& view, ParticleEffect& fx, const Vector3& at,
                                  float ppu, const SpriteInfo* spark) {
  const float t = fx.duration > 0 ? std::clamp(fx.time() / fx.duration, 0.f, 1.f) : 1.f;
  SDL_FPoint c = view.Project(at);
  const float r = 3.f * ppu * (0.3f + 0.7f * t) * fx.transform()->lossyScale().x;
  for (int i = 0; i < 7; ++i) {
    const float ang = (i * 51.4f + t * 90.f) * math::kDeg2Rad;
    const float s = r * 0.45f * (1 - 0.6f * t);
    const float cx = c.x + std::cos(ang) * r, cy = c.y + std::sin(ang) * r * 0.8f - r * 0.5f * t;
    DrawSpriteBox(spark, {cx - s / 2, cy - s / 2, s, s}, {1, 1, 1, 1 - t * t}, 0, {s / 2, s / 2},
                  false);
  }
}

void Renderer::Impl::DrawBillboard(const SceneView& view, SpriteRenderer& sr, const Vector3& at,
                                   float ppu, const SpriteInfo* shadow, float now) {
  Transform* t = sr.transform();
  const SpriteInfo* s = Sprite(sr.sprite);
  const float aspect = s && s->rect.height > 0 ? s->rect.width / s->rect.height : 1.f;
  const float h = sr.height * sr.scale() * t->lossyScale().y * ppu;
  const float w = h * aspect;
  SDL_FPoint foot = view.Project(at);
  bool flip = sr.flipX;
  if (sr.faceMotion) {
    SDL_FPoint ahead = view.Project(at + t->forward());
    if (ahead.x > foot.x + 0.5f) flip = !flip;  // emoji animals face left
  }
  // Pose: walking bobs and rocks, eating dips forward, standing breathes.
  const float ph = Phase(&sr);
  float lift = 0, angle = 0, squash = 1;
  switch (sr.pose) {
    case SpriteRenderer::Pose::Walk:
      lift = std::fabs(std::sin(now * 9 + ph)) * 0.08f * h;
      angle = std::sin(now * 9 + ph) * 5;
      break;
    case SpriteRenderer::Pose::Eat:
      angle = (flip ? 1 : -1) * (14 + std::sin(now * 4 + ph) * 5);
      lift = -0.02f * h;
      break;
    case SpriteRenderer::Pose::Stand:
      squash = 1 + std::sin(now * 2 + ph) * 0.015f;
      break;
  }
  if (sr.shadow && shadow) {
    const float sw = w * 0.85f, sh = sw * 0.28f;
    DrawSpriteBox(shadow, {foot.x - sw / 2, foot.y - sh / 2, sw, sh}, {1, 1, 1, 1}, 0,
                  {sw / 2, sh / 2}, false);
  }
  const float bh = h * squash;
  // Emoji cells have empty rows below the picture: stand on the lowest opaque row.
  const float sink = s ? s->emptyBottom * bh : 0;
  SDL_FRect box{foot.x - w / 2, foot.y - bh - lift + sink, w, bh};
  DrawSpriteBox(s, box, sr.color, angle, {w / 2, bh}, flip);
  ++stats.billboards;
}

}  // namespace platform::render
