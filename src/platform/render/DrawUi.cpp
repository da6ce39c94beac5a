// The UI pass: every sorting canvas in draw order, each tree in hierarchy order (parents
// before children), with canvas-group alpha carried down and masks clipping their subtrees.
#include <algorithm>
#include <cmath>
#include <tuple>

#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ParticleEffect.h"
#include "platform/engine/Resources.h"
#include "platform/render/RawTextures.h"
#include "platform/render/RendererImpl.h"
#include "platform/render/SceneRenderers.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/WebView.h"

namespace platform::render {
namespace {

Color Mul(const Color& a, const Color& b) {
  return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

float Length(SDL_FPoint a, SDL_FPoint b) {
  return std::hypot(b.x - a.x, b.y - a.y);
}

// ---- radial fills (the sweeps of Image::FillContains) ----

// Where a ray from `c` along `d` leaves the unit square.
SDL_FPoint Exit(SDL_FPoint c, SDL_FPoint d) {
  // Takes the nearest wall in front of the ray: from (0.5, 0.5) along (1, 0), t is 0.5 and the
  // exit is (1, 0.5). Components under 1e-6 are left out of the division, and if no wall limits t
  // the ray stays at `c`.
  float t = 1e9f;
  if (d.x > 1e-6f) t = std::min(t, (1 - c.x) / d.x);
  if (d.x < -1e-6f) t = std::min(t, -c.x / d.x);
  if (d.y > 1e-6f) t = std::min(t, (1 - c.y) / d.y);
  if (d.y < -1e-6f) t = std::min(t, -c.y / d.y);
  if (t > 1e8f) t = 0;
  return {std::clamp(c.x + d.x * t, 0.f, 1.f), std::clamp(c.y + d.y * t, 0.f, 1.f)};
}

// The filled part of a radial fill as a fan around its centre, in the rect's (u, v).
std::vector<SDL_FPoint> RadialFan(const Image& img) {
  // The start direction is turned by the filled share of the sweep, and the square's corners
  // passed on the way are put between the two end rays. A quarter from the middle, starting
  // upwards and clockwise, gives the centre, (0.5, 1), (1, 1), (1, 0.5).
  const Image::RadialSweep s = img.RadialFillSweep();
  const SDL_FPoint center{s.center.x, s.center.y};
  const float amount = img.fillAmount() * s.degrees;
  // v grows upwards here, so a positive angle turns counter-clockwise and a clockwise fill needs
  // the minus.
  const float sign = img.fillClockwise ? -1.f : 1.f;
  auto dir = [&](float deg) {
    float a = sign * deg * math::kDeg2Rad;
    return SDL_FPoint{s.start.x * std::cos(a) - s.start.y * std::sin(a),
                      s.start.x * std::sin(a) + s.start.y * std::cos(a)};
  };
  std::vector<std::pair<float, SDL_FPoint>> rim;
  static const SDL_FPoint corners[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  for (auto k : corners) {
    SDL_FPoint v{k.x - s.center.x, k.y - s.center.y};
    // A centre that lies on a corner has no direction to that corner, so the corner can't be given
    // an angle.
    if (std::fabs(v.x) < 1e-6f && std::fabs(v.y) < 1e-6f) continue;
    float cross = s.start.x * v.y - s.start.y * v.x, dot = s.start.x * v.x + s.start.y * v.y;
    // The corner's angle from the start, measured in the sweep's own direction and brought into 0
    // to 360. For a clockwise start of (0, 1), corner (1, 1) gives atan2 = -45 and so 45, while
    // corner (0, 1) gives -45 and so 315.
    float deg = sign * std::atan2(cross, dot) * math::kRad2Deg;
    if (deg < 0) deg += 360;
    // The small margins drop a corner that an end ray already hits, which would otherwise appear
    // twice in the fan.
    if (deg > 0.01f && deg < amount - 0.01f) rim.push_back({deg, k});
  }
  std::sort(rim.begin(), rim.end(), [](auto& a, auto& b) { return a.first < b.first; });
  std::vector<SDL_FPoint> fan{center, Exit(center, dir(0))};
  for (auto& [deg, k] : rim) fan.push_back(k);
  fan.push_back(Exit(center, dir(amount)));
  return fan;
}

}  // namespace

// ---- canvases -------------------------------------------------------------------------------

void Renderer::Impl::DrawUi() {
  // Forgets the projection kept by NodeQuad, so this pass fetches it anew; a camera that has moved
  // since the last pass would otherwise place nodes by its old view.
  projectedCamera = nullptr;
  std::vector<Canvas*> list;
  for (Canvas* c : Canvas::enabledCanvases())
    if (c->isActiveAndEnabled() && c->isSortingRoot()) list.push_back(c);
  // Canvases seen by a camera come first, by camera depth and then sorting order, and overlays
  // come last. (0, 5, 100) sorts before (1, 0, 0), so a high order can't lift a camera canvas
  // above an overlay. A root without an event camera counts as an overlay.
  auto key = [](Canvas* c) {
    Canvas* root = c->rootCanvas();
    Camera* cam = root->eventCamera();
    bool overlay = root->renderMode == RenderMode::ScreenSpaceOverlay || !cam;
    return std::make_tuple(overlay ? 1 : 0, overlay ? 0.f : cam->depth, c->sortingOrder);
  };
  // Equal keys must keep the order of enabledCanvases(), or canvases that tie could swap places
  // between frames.
  std::stable_sort(list.begin(), list.end(), [&](Canvas* a, Canvas* b) { return key(a) < key(b); });
  for (Canvas* c : list) DrawCanvas(c);
}

void Renderer::Impl::DrawCanvas(Canvas* canvas) {
  GameObject* g = canvas->gameObject();
  // DrawNode starts at this canvas and not at its ancestors, so the alpha of the groups above has
  // to be gathered here. No clip is passed in either: masks above a nested canvas don't cut it.
  float alpha = g->parent() ? CanvasGroup::EffectiveAlpha(g->parent()) : 1.f;
  DrawNode(g, canvas->rootCanvas(), alpha, nullptr, true);
  // The last graphic may have left a mask's rect set, which would cut whatever is drawn next.
  SetClipRect(nullptr);
}

bool Renderer::Impl::NodeQuad(RectTransform* rt, Canvas* root, Quad& out) {
  if (!rt) return false;
  Vector3 w[4];
  // The corners run bottom-left, top-left, top-right, bottom-right, and `out` keeps that order;
  // the edge lengths and texture corners below depend on it.
  rt->GetWorldCorners(w);
  const bool overlay = root->renderMode == RenderMode::ScreenSpaceOverlay;
  Camera* cam = overlay ? nullptr : root->eventCamera();
  if (cam && projectedCamera != cam) {  // the same for every node of this frame
    projection = cam->projection();
    projectedCamera = cam;
  }
  for (int i = 0; i < 4; ++i) {
    Vector3 s = cam ? projection.WorldToScreenPoint(w[i]) : w[i];
    // One corner at or behind the camera rejects the whole quad, as its projection would be
    // meaningless. `out` may then be partly written, so callers must look at the result first.
    if (cam && s.z <= 0) return false;
    // Screen y grows upwards and SDL's grows downwards: at a height of 1080, y = 100 becomes 980.
    out.p[i] = {s.x, static_cast<float>(height) - s.y};
  }
  return true;
}

void Renderer::Impl::DrawNode(GameObject* g, Canvas* root, float alpha, const SDL_Rect* clip,
                              bool isRoot) {
  // The node's own flag is enough, since the walk doesn't go below an inactive parent.
  if (!g->activeSelf()) return;
  const auto& comps = g->components();
  // What each component is, once (kindScratch serves this node until its children are drawn).
  uint32_t all = 0;
  kindScratch.clear();
  for (const auto& c : comps) {
    const uint32_t k = kinds.Of(*c);
    kindScratch.push_back(k);
    all |= k;
  }
  float groups = 1;
  bool ignoreParents = false;
  if (all & (kCanvas | kCanvasGroup))
    for (size_t i = 0; i < comps.size(); ++i) {
      Component* c = comps[i].get();
      // `isRoot` exempts the canvas DrawCanvas started from; without it that canvas would be
      // skipped here as well and not be drawn at all.
      if (!isRoot && kindScratch[i] & kCanvas && c->enabled() &&
          static_cast<Canvas*>(c)->overrideSorting)
        return;  // drawn as a canvas of its own
      if (kindScratch[i] & kCanvasGroup && c->enabled()) {
        auto* cg = static_cast<CanvasGroup*>(c);
        groups *= cg->alpha();
        ignoreParents = ignoreParents || cg->ignoreParentGroups;
      }
    }
  // With 0.5 inherited and a group of 0.4 the result is 0.2; if the group ignores its parents it
  // is 0.4. The node's own groups count in both cases.
  const float a = (ignoreParents ? 1.f : alpha) * groups;
  if (a <= 0.0005f) return;  // nothing below can show

  Transform* t = g->transform();
  // Stays null for a plain transform: such a node gets no quad and draws no graphic, but its
  // children are still visited.
  auto* rt = kinds.Of(*t) & kRectTransform ? static_cast<RectTransform*>(t) : nullptr;
  Quad q;
  bool haveQuad = false, quadTried = false;
  // Works the quad out on first need and remembers failure too, so nodes with nothing to draw cost
  // no projection and the others pay once.
  auto quad = [&]() -> bool {
    if (!quadTried) haveQuad = NodeQuad(rt, root, q), quadTried = true;
    return haveQuad;
  };

  // Masks clip the subtree below them.
  SDL_Rect own{};
  const SDL_Rect* childClip = clip;
  bool hideGraphic = false;
  if (all & kRectMask)
    for (size_t i = 0; i < comps.size(); ++i) {
      if (!(kindScratch[i] & kRectMask) || !comps[i]->enabled()) continue;
      // A mask with a hidden graphic still clips its children; the flag only holds back the images
      // of this node.
      if (kindScratch[i] & kMask && !static_cast<Mask*>(comps[i].get())->showMaskGraphic)
        hideGraphic = true;
      // Without a quad there is no clip rect, so the subtree is dropped and not drawn unclipped.
      if (!quad()) return;
      // Clipping is by upright rectangle, so a rotated mask clips to its bounding box.
      SDL_FRect b = q.Bounds();
      // Rounds outwards to keep pixels that are partly covered: x = 10.4 with width 5.2 ends at
      // 15.6 and becomes 10 to 16, a width of 6.
      SDL_Rect r{static_cast<int>(std::floor(b.x)), static_cast<int>(std::floor(b.y)),
                 static_cast<int>(std::ceil(b.x + b.w)) - static_cast<int>(std::floor(b.x)),
                 static_cast<int>(std::ceil(b.y + b.h)) - static_cast<int>(std::floor(b.y))};
      if (clip && !SDL_IntersectRect(&r, clip, &own)) return;  // nothing of it shows
      if (!clip) own = r;
      if (own.w <= 0 || own.h <= 0) return;
      // Points into this call's stack frame, which outlives the recursion into the children. The
      // node's own graphics below still use `clip`, so a mask doesn't cut its own image.
      childClip = &own;
    }

  if (all & (kWebView | kGraphic | kParticleEffect)) {
    bool clipSet = false;
    for (size_t i = 0; i < comps.size(); ++i) {
      const uint32_t k = kindScratch[i];
      if (!(k & (kWebView | kGraphic | kParticleEffect))) continue;
      Component* comp = comps[i].get();
      if (!comp->enabled()) continue;
      if (k & kWebView) {
        DrawWebView(*static_cast<WebView*>(comp), clip);
        // The web view is handed the clip and may leave another one set, so the next graphic sets
        // it again.
        clipSet = false;
        continue;
      }
      if (!(k & kGraphic) && !static_cast<ParticleEffect*>(comp)->isPlaying()) continue;
      // Ends only this node's drawing; the children have quads of their own and are still walked.
      if (!quad()) break;
      if (!clipSet) {
        SetClipRect(clip);
        clipSet = true;
      }
      if (!(k & kGraphic)) {
        DrawRipple(*static_cast<ParticleEffect*>(comp), q);
      } else if (k & kImage) {
        if (!hideGraphic) DrawImage(*static_cast<Image*>(comp), q, a, g, root);
      } else if (k & kRawImage) {
        if (!hideGraphic) DrawRawImage(*static_cast<RawImage*>(comp), q, a);
      } else if (k & kText) {
        DrawText(*static_cast<Text*>(comp), rt, q, a);
      }
    }
  }
  // Comes after the node's own graphics so that children paint over them. The recursion refills
  // kindScratch, so nothing may read it from here on.
  for (const auto& child : g->children()) DrawNode(child.get(), root, a, childClip, false);
}

// ---- images ---------------------------------------------------------------------------------

namespace {

// The part of a quad a picture of `size` covers when it keeps its proportions, centred.
Quad AspectQuad(const Quad& q, Vector2 size) {
  // Edge lengths are used instead of bounds so that the proportions hold for a rotated quad too.
  const float w = Length(q.p[0], q.p[3]), h = Length(q.p[0], q.p[1]);
  if (size.y <= 0 || w <= 0 || h <= 0) return q;
  const float want = size.x / size.y;
  float u0 = 0, u1 = 1, v0 = 0, v1 = 1;
  // A square picture in a 200 by 100 rect: f = 1 * 100 / 200 = 0.5, so it covers u from 0.25 to
  // 0.75 at full height. The other branch does the same for v when the rect is too tall.
  if (w / h > want) {
    const float f = want * h / w;
    u0 = (1 - f) / 2, u1 = 1 - u0;
  } else {
    const float f = w / want / h;
    v0 = (1 - f) / 2, v1 = 1 - v0;
  }
  return Quad{{q.At(u0, v0), q.At(u0, v1), q.At(u1, v1), q.At(u1, v0)}};
}

}  // namespace

// An image showing a run-time picture: the whole picture (or its filled part) over the rect.
// A released picture draws nothing rather than a white box.
void Renderer::Impl::DrawImagePicture(Image& img, const RuntimePicture& pic, const Quad& q0,
                                      const Color& c) {
  SDL_Texture* tex = PictureTexture(pic.handle);
  if (!tex) return;
  const Quad q = img.preserveAspect ? AspectQuad(q0, pic.size) : q0;
  Rect uv{0, 0, 1, 1};
  if (img.type == Image::Type::Filled && img.fillMethod == Image::FillMethod::Horizontal) {
    const float f = img.fillAmount();
    if (f <= 0) return;
    // Even origins fill from the left and odd ones from the right. Quad and texture are cut by the
    // same range, so the picture is revealed and not squeezed: f = 0.25 from the right shows u
    // from 0.75 to 1 of both.
    uv = img.fillOrigin % 2 == 0 ? Rect{0, 0, f, 1} : Rect{1 - f, 0, f, 1};
    const float u0 = uv.x, u1 = uv.x + uv.width;
    DrawTextureQuad(tex, Quad{{q.At(u0, 0), q.At(u0, 1), q.At(u1, 1), q.At(u1, 0)}}, ToSdlColor(c),
                    uv);
    return;
  }
  DrawTextureQuad(tex, q, ToSdlColor(c), uv);
}

void Renderer::Impl::DrawImage(Image& img, const Quad& q0, float alpha, GameObject* node,
                               Canvas* root) {
  Color c = Mul(img.color(), img.tint());
  c.a *= alpha;
  if (c.a <= 0.002f) return;
  ++stats.graphics;
  // A run-time picture wins over the sprite and skips the hole, border and radial steps below.
  if (const RuntimePicture& pic = img.picture()) {
    DrawImagePicture(img, pic, q0, c);
    return;
  }
  // May be null, so each direct use of `s` below tests it first.
  const SpriteInfo* s = Sprite(img.sprite());
  Quad q = q0;
  const bool filled = img.type == Image::Type::Filled;
  // Only simple and filled images keep their proportions. A 64 by 32 sprite in a 100 by 100 rect
  // has want = 2 and f = 100 / 2 / 100 = 0.5, which leaves v from 0.25 to 0.75.
  if (img.preserveAspect && s && s->rect.height > 0 &&
      (img.type == Image::Type::Simple || filled)) {
    const float w = Length(q.p[0], q.p[3]), h = Length(q.p[0], q.p[1]);
    const float want = s->rect.width / s->rect.height;
    if (w > 0 && h > 0) {
      float u0 = 0, u1 = 1, v0 = 0, v1 = 1;
      if (w / h > want) {
        float f = want * h / w;
        u0 = (1 - f) / 2, u1 = 1 - u0;
      } else {
        float f = w / want / h;
        v0 = (1 - f) / 2, v1 = 1 - v0;
      }
      q = Quad{{q0.At(u0, v0), q0.At(u0, v1), q0.At(u1, v1), q0.At(u1, v0)}};
    }
  }

  // The guide overlay: everything but the padded target.
  auto* hole = static_cast<UiHole*>(FirstOfKind(node, kUiHole));
  // The hole is worked out on upright bounds, so a rotated overlay is drawn whole, as is one whose
  // target is unset, inactive or can't be projected.
  if (hole && q.AxisAligned()) {
    Quad t;
    auto* target = hole->target();
    if (target && target->gameObject()->activeInHierarchy() && NodeQuad(target, root, t)) {
      SDL_FRect b = q.Bounds(), hb = t.Bounds();
      Rect r = static_cast<RectTransform*>(node->transform())->rect();
      // Padding is in the rect's units and the bounds are in pixels. A rect 400 wide drawn 800
      // wide gives kx = 2, so a padding of 10 widens the hole by 20 on each side.
      const float kx = r.width > 0 ? b.w / r.width : 1, ky = r.height > 0 ? b.h / r.height : 1;
      hb.x -= hole->padding.x * kx, hb.w += 2 * hole->padding.x * kx;
      hb.y -= hole->padding.y * ky, hb.h += 2 * hole->padding.y * ky;
      // Clamping keeps the bands valid when the target reaches past the overlay: a band on that
      // side shrinks to nothing. `v` is flipped because pixel y runs down.
      auto u = [&](float x) { return b.w > 0 ? std::clamp((x - b.x) / b.w, 0.f, 1.f) : 0.f; };
      auto v = [&](float y) { return b.h > 0 ? std::clamp((b.y + b.h - y) / b.h, 0.f, 1.f) : 0.f; };
      // The round hole is filled with one colour, so it is used only where the overlay has no
      // texture to show. Its radius is half the shorter side: a 120 by 80 target gets 40.
      if (hole->round && (!s || s->solid)) {
        FillAroundCircle(
            b, {hb.x + hb.w / 2, hb.y + hb.h / 2}, std::min(hb.w, hb.h) / 2,
            s ? Color{c.r * s->solidColor.r, c.g * s->solidColor.g, c.b * s->solidColor.b, c.a}
              : c);
        return;
      }
      const float hu0 = u(hb.x), hu1 = u(hb.x + hb.w), hv0 = v(hb.y + hb.h), hv1 = v(hb.y);
      // Below and above at full width, then left and right between them. The bands don't overlap,
      // as a translucent overlay would look darker where two met.
      DrawSpritePart(s, q, 0, 0, 1, hv0, c);
      DrawSpritePart(s, q, 0, hv1, 1, 1, c);
      DrawSpritePart(s, q, 0, hv0, hu0, hv1, c);
      DrawSpritePart(s, q, hu1, hv0, 1, hv1, c);
      return;
    }
  }

  if (filled) {
    const float f = img.fillAmount();
    if (f <= 0) return;
    // A full image goes on to the plain draw at the end, which spares a full radial fill the fan.
    if (f < 1) {
      switch (img.fillMethod) {
        case Image::FillMethod::Horizontal:
          if (img.fillOrigin % 2 == 0)
            DrawSpritePart(s, q, 0, 0, f, 1, c);
          else
            DrawSpritePart(s, q, 1 - f, 0, 1, 1, c);
          return;
        case Image::FillMethod::Vertical:
          if (img.fillOrigin % 2 == 0)
            DrawSpritePart(s, q, 0, 0, 1, f, c);
          else
            DrawSpritePart(s, q, 0, 1 - f, 1, 1, c);
          return;
        default:
          DrawFan(s, q, RadialFan(img), c);
          return;
      }
    }
  }

  // Nine parts: corners keep their size, edges stretch one way and the middle both ways. Where a
  // condition fails, the sprite is stretched as a whole by the last line.
  if (img.type == Image::Type::Sliced && s && s->hasBorder() && !s->solid && atlasTexture &&
      q.AxisAligned()) {
    SDL_FRect d = q.Bounds();
    Rect r = static_cast<RectTransform*>(node->transform())->rect();
    const float k = r.width > 0 ? d.w / r.width : 1;
    float L = s->border[0] * k, B = s->border[1] * k, R = s->border[2] * k, T = s->border[3] * k;
    // Borders that don't fit shrink together: 30 + 30 in a width of 40 gives f = 2/3 and 20 each,
    // and the empty middle column is skipped below.
    if (L + R > d.w) {
      float f = d.w / (L + R);
      L *= f, R *= f;
    }
    if (T + B > d.h) {
      float f = d.h / (T + B);
      T *= f, B *= f;
    }
    // Target cuts use the scaled borders and source cuts the unscaled ones. Both y lists run from
    // the top, so border[3] comes first and border[1] last.
    const float xs[4] = {d.x, d.x + L, d.x + d.w - R, d.x + d.w};
    const float ys[4] = {d.y, d.y + T, d.y + d.h - B, d.y + d.h};
    const Rect& sr = s->rect;
    const float sxs[4] = {sr.x, sr.x + s->border[0], sr.x + sr.width - s->border[2],
                          sr.x + sr.width};
    const float sys[4] = {sr.y, sr.y + s->border[3], sr.y + sr.height - s->border[1],
                          sr.y + sr.height};
    const SDL_Color k8 = ToSdlColor(c);
    for (int yi = 0; yi < 3; ++yi)
      for (int xi = 0; xi < 3; ++xi) {
        SDL_FRect dst{xs[xi], ys[yi], xs[xi + 1] - xs[xi], ys[yi + 1] - ys[yi]};
        SDL_Rect src{static_cast<int>(sxs[xi]), static_cast<int>(sys[yi]),
                     static_cast<int>(sxs[xi + 1] - sxs[xi]),
                     static_cast<int>(sys[yi + 1] - sys[yi])};
        if (dst.w <= 0.01f || dst.h <= 0.01f || src.w <= 0 || src.h <= 0) continue;
        // True means the part has been drawn; otherwise it is copied straight from the atlas,
        // whose colour must be set first because all its users share that state.
        if (DrawAtlasCached(src, dst, k8, false, false, 0, {0, 0})) continue;
        SDL_SetTextureColorMod(atlasTexture, k8.r, k8.g, k8.b);
        SDL_SetTextureAlphaMod(atlasTexture, k8.a);
        RenderCopyF(atlasTexture, &src, &dst);
        ++stats.drawCalls;
      }
    return;
  }
  DrawSpritePart(s, q, 0, 0, 1, 1, c);
}

SDL_Texture* Renderer::Impl::PictureTexture(uint64_t h) {
  uint64_t version = 0;
  auto t = RawTextures::Get(h, &version);
  if (!t) return nullptr;
  RawEntry& e = rawByHandle[h];
  // Uploads again when the content's version or the object behind the handle has changed. `source`
  // is only compared, not read through. An entry left without a texture is tried again on the next
  // call.
  if (!e.texture || e.version != version || e.source != t.get()) {
    if (e.texture) SDL_DestroyTexture(e.texture);
    e.texture = Upload(*t);
    e.version = version;
    e.source = t.get();
  }
  e.lastUsed = frame;
  return e.texture;
}

void Renderer::Impl::DrawTextureQuad(SDL_Texture* tex, const Quad& q, SDL_Color k, const Rect& uv) {
  int tw = 1, th = 1;
  SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
  auto tc = [&](float u, float v) {
    return SDL_FPoint{uv.x + uv.width * u, 1 - (uv.y + uv.height * v)};
  };
  if (q.AxisAligned()) {
    SDL_FRect dst = q.Bounds();
    // uv counts from the bottom and texture rows from the top. For a 256 by 128 texture and uv
    // {0.5, 0, 0.5, 1} this gives x = 128, y = 0 and 128 by 128. The minimum of 1 avoids an empty
    // source.
    SDL_Rect src{static_cast<int>(uv.x * tw), static_cast<int>((1 - uv.y - uv.height) * th),
                 std::max(1, static_cast<int>(uv.width * tw)),
                 std::max(1, static_cast<int>(uv.height * th))};
    SDL_SetTextureColorMod(tex, k.r, k.g, k.b);
    SDL_SetTextureAlphaMod(tex, k.a);
    RenderCopyF(tex, &src, &dst);
  } else {
    // The colour travels in the vertices on this path, so the texture's own modulation goes back
    // to neutral.
    SDL_SetTextureColorMod(tex, 255, 255, 255);
    SDL_SetTextureAlphaMod(tex, 255);
    SDL_Vertex v[4] = {
        {q.p[0], k, tc(0, 0)}, {q.p[1], k, tc(0, 1)}, {q.p[2], k, tc(1, 1)}, {q.p[3], k, tc(1, 0)}};
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    RenderGeometry(tex, v, 4, idx, 6);
  }
  ++stats.drawCalls;
}

void Renderer::Impl::DrawRawImage(RawImage& img, const Quad& q, float alpha) {
  Color c = Mul(img.color(), img.tint());
  c.a *= alpha;
  if (c.a <= 0.002f) return;
  ++stats.graphics;
  SDL_Texture* tex = nullptr;
  if (uint64_t h = img.textureHandle()) {
    tex = PictureTexture(h);
  } else if (!img.texture().empty()) {
    auto it = rawByName.find(img.texture());
    // A name is loaded once. A failed load is stored as well, so a missing texture isn't looked
    // for again each frame.
    if (it == rawByName.end()) {
      RawEntry e;
      if (const Texture2D* t = Resources::Load<Texture2D>(img.texture())) e.texture = Upload(*t);
      it = rawByName.emplace(img.texture(), e).first;
    }
    tex = it->second.texture;
  }
  // No texture set, a failed load and a released handle all end here, as a plain quad in the
  // image's colour.
  if (!tex) {
    FillQuad(q, c);
    return;
  }
  DrawTextureQuad(tex, q, ToSdlColor(c), img.uvRect);
}

// ---- labels ---------------------------------------------------------------------------------

void Renderer::Impl::DrawText(Text& t, RectTransform* rt, const Quad& q, float alpha) {
  const auto& runs = t.runs();
  if (runs.empty() || !rt) return;
  // Run colours are baked into the label's texture, while tint and group alpha are applied when
  // drawing and stay out of the key. A fade thus reuses one texture.
  const Color tint = t.tint();
  const float a = tint.a * alpha;
  if (a <= 0.002f) return;
  ++stats.graphics;
  const Rect r = rt->rect();
  const float edgeW = Length(q.p[0], q.p[3]), edgeH = Length(q.p[0], q.p[1]);
  // Screen pixels per rect unit, from the width or, for a rect without width, the height: 200
  // units drawn over 300 pixels give 1.5.
  const float k = r.width > 0 ? edgeW / r.width : (r.height > 0 ? edgeH / r.height : 1.f);
  // Labels are rasterised at a few sizes only (exact up to 24 px, then in steps of 2, 4 and 8)
  // and scaled to the exact size when drawn, so a label under a scale tween is not rasterised
  // again every frame, and only a few font sizes are ever opened.
  const float exact = std::max(1.f, t.fontSize() * k);
  // For a font size of 30 at k = 1.5, exact is 45 and step 2, so quant is 46 and ratio about
  // 1.022.
  const int step = exact <= 24 ? 1 : exact <= 64 ? 2 : exact <= 128 ? 4 : 8;
  const int quant = std::max(1, static_cast<int>(std::lround(exact / step)) * step);
  const float ratio = quant / exact;  // rasterised pixels per drawn pixel
  TextLayoutParams p;
  p.pixelSize = quant;
  p.sizeScale = k * ratio;
  // Both limits are in rasterised pixels, like the glyph widths they are compared with; 0 means no
  // limit.
  p.wrapWidth = t.horizontalOverflow() == HorizontalWrapMode::Wrap
                    ? std::max(1, static_cast<int>(std::lround(edgeW * ratio)))
                    : 0;
  p.lineSpacing = t.lineSpacing();
  p.alignment = t.alignment;
  p.maxHeight = t.verticalOverflow == VerticalWrapMode::Truncate
                    ? std::max(1, static_cast<int>(std::lround(edgeH * ratio)))
                    : 0;

  // The cache key: the layout's numbers and each run's style and text, as bytes (the scale and
  // spacing to 4 and 3 decimals, so float noise under a tween finds the same label).
  std::string& key = keyScratch;
  key.assign(1, '\x01');
  auto put = [&](auto v) { key.append(reinterpret_cast<const char*>(&v), sizeof v); };
  put(p.pixelSize);
  put(std::lround(p.sizeScale * 10000.f));
  put(p.wrapWidth);
  put(std::lround(p.lineSpacing * 1000.f));
  put(static_cast<int>(p.alignment));
  put(p.maxHeight);
  for (const TextRun& run : runs) {
    const SDL_Color rc = ToSdlColor(run.color);
    put(rc);
    put(static_cast<char>(run.bold << 1 | run.italic));
    put(run.size);
    // The length goes before the text so that the end of one run can't be mistaken for the start
    // of the next.
    put(run.text.size());
    key += run.text;
  }
  auto it = texts.find(key);
  if (it == texts.end()) {
    TextEntry e;
    // A label with nothing to show is cached without a texture, so it isn't laid out again every
    // frame.
    if (SDL_Surface* s = fonts->RenderLabel(runs, p)) {
      e.texture = SDL_CreateTextureFromSurface(sdl, s);
      e.w = s->w;
      e.h = s->h;
      SDL_FreeSurface(s);
      if (e.texture) SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
    }
    ++stats.textUploads;
    it = texts.emplace(key, e).first;
  }
  TextEntry& e = it->second;
  e.lastUsed = frame;
  if (!e.texture) return;

  // The block's place in the rect, in the rect's own frame (x right, y down from its top-left).
  const float bw = e.w / ratio, bh = e.h / ratio;  // drawn size
  // These fractions share out the free space, and (ox, oy) is the block's centre: a width of 300,
  // a block of 100 and fx = 0.5 give 200 * 0.5 + 50 = 150.
  const float fx = AnchorFractionX(t.alignment), fy = AnchorFractionFromTop(t.alignment);
  const float ox = (edgeW - bw) * fx + bw / 2.f, oy = (edgeH - bh) * fy + bh / 2.f;
  // Unit vectors along the rect's top and down its left side, so the offset follows its rotation.
  // An edge of zero length falls back to the screen's axis.
  SDL_FPoint ux{edgeW > 0 ? (q.p[3].x - q.p[0].x) / edgeW : 1,
                edgeW > 0 ? (q.p[3].y - q.p[0].y) / edgeW : 0};
  SDL_FPoint dy{edgeH > 0 ? (q.p[0].x - q.p[1].x) / edgeH : 0,
                edgeH > 0 ? (q.p[0].y - q.p[1].y) / edgeH : 1};
  const float cx = q.p[1].x + ux.x * ox + dy.x * oy, cy = q.p[1].y + ux.y * ox + dy.y * oy;
  // With y running down, a positive angle is clockwise, as SDL expects. SDL turns the copy about
  // its middle, which is why the centre was worked out.
  const double angle = std::atan2(ux.y, ux.x) * 180.0 / 3.14159265358979;
  SDL_SetTextureColorMod(e.texture, ToSdlColor(tint).r, ToSdlColor(tint).g, ToSdlColor(tint).b);
  SDL_SetTextureAlphaMod(e.texture, ToSdlColor({1, 1, 1, a}).a);
  if (std::fabs(angle) < 0.01) {
    // Upright text starts on whole pixels to stay sharp. If the rasterised size is the rounded
    // exact one, the bitmap's own size is used and it is copied without scaling.
    SDL_FRect dst{std::round(cx - bw / 2.f), std::round(cy - bh / 2.f), bw, bh};
    if (quant == static_cast<int>(std::lround(exact)))
      dst.w = static_cast<float>(e.w), dst.h = static_cast<float>(e.h);
    RenderCopyF(e.texture, nullptr, &dst);
  } else {
    SDL_FRect dst{cx - bw / 2.f, cy - bh / 2.f, bw, bh};
    RenderCopyExF(e.texture, nullptr, &dst, angle, nullptr, SDL_FLIP_NONE);
  }
  ++stats.drawCalls;
}

// ---- effects --------------------------------------------------------------------------------

void Renderer::Impl::DrawRipple(ParticleEffect& fx, const Quad& q) {
  // An effect without a duration counts as finished, which makes it fully transparent.
  const float t = fx.duration > 0 ? std::clamp(fx.time() / fx.duration, 0.f, 1.f) : 1.f;
  SDL_FRect b = q.Bounds();
  const float cx = b.x + b.w / 2, cy = b.y + b.h / 2;
  // The ring grows from a quarter to three quarters of the longer side: 25 to 75 for a side of
  // 100. Sides under 60 count as 60.
  const float r = std::max({b.w, b.h, 60.f}) * (0.25f + 0.5f * t);
  const Color c{1, 1, 1, 1 - t};
  DrawSpriteBox(Sprite("Ring"), {cx - r, cy - r, 2 * r, 2 * r}, c, 0, {r, r}, false);
  const SpriteInfo* spark = Sprite("Sparkle");
  for (int i = 0; i < 6; ++i) {
    const float ang = (i * 60.f + t * 50.f) * math::kDeg2Rad;
    // Sparks shrink relative to the ring but still grow on screen: for a side of 100, from 25 *
    // 0.35 = 8.75 to 75 * 0.175 = 13.1.
    const float d = r * 1.1f, s = r * 0.35f * (1 - 0.5f * t);
    DrawSpriteBox(spark, {cx + std::cos(ang) * d - s / 2, cy + std::sin(ang) * d - s / 2, s, s}, c,
                  0, {s / 2, s / 2}, false);
  }
}

}  // namespace platform::render
