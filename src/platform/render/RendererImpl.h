// Inside the renderer (SDL types): the state behind Renderer, shared by its drawing files
// (Renderer.cpp: set-up, frame, capture; DrawUi.cpp: the canvas tree; DrawScene.cpp: the farm)
// and the window wrapper.
#pragma once

#include <SDL.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/engine/Camera.h"
#include "platform/engine/Math.h"
#include "platform/render/ComponentKinds.h"
#include "platform/render/Fonts.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/render/SpriteCache.h"
#include "platform/ui/Image.h"

namespace platform {
class Engine;
class GameObject;
class Canvas;
class Image;
class RawImage;
class Text;
class ParticleEffect;
class RectTransform;
class WebView;
struct RuntimePicture;
}  // namespace platform

namespace platform::render {

class SpriteRenderer;
class GroundRenderer;
struct SceneView;
struct WorldFrame;

// A quad on screen: corners lower-left, upper-left, upper-right, lower-right, in SDL pixels
// (y down).
struct Quad {
  SDL_FPoint p[4];
  bool AxisAligned() const;
  // The point at (u, v) of the quad, u across from the left, v up from the bottom.
  SDL_FPoint At(float u, float v) const;
  SDL_FRect Bounds() const;
};

struct Renderer::Impl {
  ~Impl();

  // ---- target ----
  SDL_Window* window = nullptr;
  bool ownsWindow = false;
  SDL_Surface* surface = nullptr;  // the plain-surface fallback
  SDL_Renderer* sdl = nullptr;
  // An accelerated window draws into this texture, which each present copies to the screen:
  // the picture stays readable and can be shown again without drawing it.
  SDL_Texture* target = nullptr;
  bool videoInit = false;
  int width = 0, height = 0;
  RendererOptions options;
  std::unique_ptr<FontSet> fonts;
  Engine* attached = nullptr;
  RenderStats stats;
  int frame = 0;

  // ---- atlas ----
  std::unique_ptr<SpriteAtlas> ownAtlas;
  const SpriteAtlas* atlas = nullptr;
  Ref<SpriteAtlas> atlasRef;  // the resource store's atlas: none once its engine is gone
  SDL_Texture* atlasTexture = nullptr;
  std::set<std::string, std::less<>> warnedSprites;
  SpriteCache spriteCache;  // pre-drawn copies of what each frame shows again
  void EnsureAtlas();

  // ---- textures made from Texture2D (raw images) ----
  struct RawEntry {
    SDL_Texture* texture = nullptr;
    uint64_t version = 0;
    const void* source = nullptr;
    int lastUsed = 0;
  };
  std::map<uint64_t, RawEntry> rawByHandle;
  std::map<std::string, RawEntry, std::less<>> rawByName;
  SDL_Texture* Upload(const Texture2D& t);
  // Web page pictures by their WebImage id, as run-time pictures (uploaded by handle).
  struct WebPicture {
    RuntimePicture picture;
    int lastUsed = 0;
  };
  std::map<uint64_t, WebPicture> webImages;
  // The uploaded texture of a run-time picture's handle; none for a released handle.
  SDL_Texture* PictureTexture(uint64_t handle);
  // The part `uv` (0..1, y up) of a texture over a quad, tinted.
  void DrawTextureQuad(SDL_Texture* tex, const Quad& q, SDL_Color k, const Rect& uv);

  // ---- labels ----
  struct TextEntry {
    SDL_Texture* texture = nullptr;
    int w = 0, h = 0;
    int lastUsed = 0;
  };
  std::map<std::string, TextEntry, std::less<>> texts;
  std::string keyScratch;
  void EvictCaches();

  // ---- frame ----
  void SetUpTarget(int w, int h);
  void FollowOutputSize();
  void MakeTarget();  // (re)makes `target` at the output's size
  // Draws the frame; with `onlyWhenChanged`, only when its picture differs from the one drawn
  // last (false: the target still holds that picture).
  bool Frame(bool onlyWhenChanged);
  void Walk();  // the scene, then the UI, recorded
  ComponentKinds kinds;
  bool pictureShown = false;  // the target holds the picture of probeHash
  void Clear(const Color& c);

  // ---- SDL draw calls (DrawCalls.cpp) ----
  // Every drawing call goes through these. The walk draws nothing: each call is recorded in
  // `calls` with the state it is drawn under and the box it touches, and its arguments (the
  // textures by serial number, their colour and alpha modulation, the draw colour and blend
  // mode, the clip) are folded into a fingerprint of the call and into `probeHash`: two walks
  // with the same hash draw the same picture, which lets an unchanged frame keep the picture
  // already shown. ReplayCalls draws the record; while `partial`, only inside the `damage`
  // boxes (where calls changed since the last picture).
  struct Call {
    uint64_t hash = 0;
    SDL_Rect box{};  // the pixels it touches, within its clip
    char kind = 0;
    bool clipOn = false;
    bool hasSrc = false, hasDst = false, hasCentre = false;
    SDL_Rect clip{};
    SDL_Texture* texture = nullptr;
    Uint8 mod[4] = {255, 255, 255, 255};  // the texture's colour and alpha modulation
    Uint8 color[4] = {0, 0, 0, 0};        // the draw colour and blend mode (fills)
    SDL_BlendMode blend = SDL_BLENDMODE_NONE;
    SDL_RendererFlip flip = SDL_FLIP_NONE;
    SDL_Rect src{}, dst{};
    SDL_FRect dstF{};
    SDL_FPoint centre{};
    double angle = 0;
    uint32_t first = 0, count = 0;  // vertices or rects in their arrays below
    uint32_t indexFirst = 0, indexCount = 0;
  };
  std::vector<Call> calls, shownCalls;
  std::vector<SDL_Vertex> vertices;  // of the geometry in `calls`
  std::vector<int> indices;
  std::vector<SDL_Rect> rects;  // of the rectangle fills in `calls`
  std::vector<SDL_Rect> damage;
  bool partial = false;
  bool clipOn = false;  // the clip the drawing code asked for
  SDL_Rect clipNow{};
  uint64_t callStart = 0;
  bool FindDamage();  // false: draw the whole frame
  Call& BeginCall(char kind);
  void EndCall(Call& c, SDL_Rect box);
  template <class R>
  bool FoldRect(const R* r, R& kept);
  void ReplayCalls();
  void Replay(const Call& c);
  uint64_t probeHash = 0;
  uint64_t uiHash = 0;         // the UI pass's part of it
  uint64_t textureSerial = 0;  // the last serial given to a texture
  // What was drawn since the window last showed its picture: the whole target, or boxes.
  bool drawnWhole = false;
  std::vector<SDL_Rect> drawnBoxes;
  void RenderCopy(SDL_Texture* t, const SDL_Rect* src, const SDL_Rect* dst);
  void RenderCopyF(SDL_Texture* t, const SDL_Rect* src, const SDL_FRect* dst);
  void RenderCopyExF(SDL_Texture* t, const SDL_Rect* src, const SDL_FRect* dst, double angle,
                     const SDL_FPoint* centre, SDL_RendererFlip flip);
  void RenderGeometry(SDL_Texture* t, const SDL_Vertex* v, int count, const int* idx, int n);
  void RenderFillRect(const SDL_Rect* r);
  void RenderFillRects(const SDL_Rect* r, int count);
  void RenderClear();
  void SetClipRect(const SDL_Rect* r);
  void Fold(const void* bytes, size_t size);
  void FoldTexture(Call& c, SDL_Texture* t);
  void FoldDrawState(Call& c);

  // ---- primitives (Renderer.cpp) ----
  // Fills a quad with a colour (alpha blended).
  void FillQuad(const Quad& q, const Color& c);
  // Fills the box except a circle, as rows of pixels (the guide's round hole).
  void FillAroundCircle(const SDL_FRect& box, SDL_FPoint centre, float radius, const Color& c);
  // Fills a convex polygon with a colour (alpha blended), as rows of pixels.
  void FillPolygon(const SDL_FPoint* pts, size_t count, const Color& c);
  // Fills the rows in `spanScratch` (or `spans`).
  void FillSpans(const Color& c) { FillSpans(c, spanScratch); }
  void FillSpans(const Color& c, const std::vector<SDL_Rect>& spans);
  std::vector<SDL_Rect> spanScratch;
  // Draws the atlas part `src` into `box` from the sprite cache (tinted, mirrored, turned
  // clockwise by `degrees` about the box-relative `pivot`); false when the cache has no copy
  // yet and the caller must draw it through SDL.
  bool DrawAtlasCached(const SDL_Rect& src, const SDL_FRect& box, SDL_Color tint, bool flipX,
                       bool flipY, double degrees, SDL_FPoint pivot);
  // Draws the part [u0,u1]×[v0,v1] of a sprite (none: white) over the same part of the quad.
  void DrawSpritePart(const SpriteInfo* s, const Quad& q, float u0, float v0, float u1, float v1,
                      const Color& c);
  // A triangle fan in the quad's (u, v) space, textured by the sprite's same (u, v).
  void DrawFan(const SpriteInfo* s, const Quad& q, const std::vector<SDL_FPoint>& uv,
               const Color& c);
  // A sprite into an axis-aligned box, rotated by `degrees` about `pivot` (box-relative), flipped.
  void DrawSpriteBox(const SpriteInfo* s, const SDL_FRect& box, const Color& c, double degrees,
                     SDL_FPoint pivot, bool flipX);
  const SpriteInfo* Sprite(const std::string& name);

  // ---- UI (DrawUi.cpp) ----
  void DrawUi();
  void DrawCanvas(Canvas* canvas);
  void DrawNode(GameObject* g, Canvas* root, float alpha, const SDL_Rect* clip, bool isRoot);
  std::vector<uint32_t> kindScratch;  // the kinds of the components of the node being drawn
  bool NodeQuad(RectTransform* rt, Canvas* root, Quad& out);
  const Camera* projectedCamera = nullptr;  // the camera whose projection is kept this frame
  Camera::Projection projection;
  void DrawImage(Image& img, const Quad& q, float alpha, GameObject* node, Canvas* root);
  void DrawImagePicture(Image& img, const RuntimePicture& pic, const Quad& q, const Color& c);
  void DrawRawImage(RawImage& img, const Quad& q, float alpha);
  void DrawText(Text& t, RectTransform* rt, const Quad& q, float alpha);
  void DrawRipple(ParticleEffect& fx, const Quad& q);
  // A shown, loaded web page inside its view's margins (WebPageDrawing.cpp).
  void DrawWebView(WebView& view, const SDL_Rect* clip);

  // ---- farm (DrawScene.cpp) ----
  struct SceneItems {
    std::vector<GroundRenderer*> grounds;
    std::vector<SpriteRenderer*> sprites;
    std::vector<ParticleEffect*> effects;
  } scene;
  std::vector<Camera*> sceneCameras;
  bool clearPending = false;  // the first camera's clear, until its first ground piece
  // The clear where the (opaque) spans of the first ground piece leave the target uncovered.
  void ClearAround(const std::vector<SDL_Rect>& spans);
  std::vector<SDL_Rect> clearScratch;
  // The rows of each ground fill of the last frame, in drawing order, by their corners.
  struct GroundSpans {
    SDL_FPoint corners[8];
    size_t count = 0;
    int width = 0, height = 0;
    std::vector<SDL_Rect> spans;
  };
  std::vector<GroundSpans> groundSpans;
  size_t groundFill = 0;
  Color clearColor;
  void CollectScene(GameObject* g);
  // The first active and enabled component of `g` of a kind (a ComponentKind bit), or none.
  Component* FirstOfKind(const GameObject* g, uint32_t kind);
  bool UnderCanvas(const GameObject* g);  // an enabled canvas on it or above it
  void DrawScene();
  // One camera's picture: the ground pieces, the first camera's clear, the billboards.
  void DrawSceneThrough(Camera& cam);
  // The ground pieces by sorting order, then far to near.
  void DrawGrounds(const SceneView& view);
  // A land: its rim, its soil, and its furrows or (while locked) the lock.
  void DrawLand(const SceneView& view, GroundRenderer& g);
  // A rectangle of the ground piece's plane, clipped at the near plane, filled; the first
  // piece of the first camera clears the target unless it covers it anyway.
  void FillGround(const SceneView& view, const WorldFrame& frame, float x0, float z0, float x1,
                  float z1, const Color& c);
  // The billboards and the effects, far to near.
  void DrawBillboards(const SceneView& view);
  // A playing effect: sparkles spreading and fading over its duration.
  void DrawSparkles(const SceneView& view, ParticleEffect& fx, const Vector3& at, float ppu,
                    const SpriteInfo* spark);
  // A billboard standing on its foot point, posed, with its shadow.
  void DrawBillboard(const SceneView& view, SpriteRenderer& sr, const Vector3& at, float ppu,
                     const SpriteInfo* shadow, float now);
};

SDL_Color ToSdlColor(const Color& c);

}  // namespace platform::render
