#include "platform/render/SceneRenderers.h"

#include "platform/engine/Prefab.h"

namespace platform::render {
namespace {

template <class E, size_t N>
void ReadEnum(FieldReader& r, std::string_view key, E& out,
              const std::pair<const char*, E> (&names)[N]) {
  std::string s;
  if (!r.Read(key, s)) return;
  for (auto& [n, v] : names)
    if (s == n) {
      out = v;
      return;
    }
  r.Fail(key, "is not a known value");
}

}  // namespace

void RegisterRenderComponents() {
  ComponentRegistry::Register<SpriteRenderer>(
      "SpriteRenderer", [](SpriteRenderer& s, FieldReader& r) {
        r.Read("sprite", s.sprite);
        r.Read("color", s.color);
        r.Read("height", s.height);
        ReadEnum(r, "pose", s.pose,
                 {{"Stand", SpriteRenderer::Pose::Stand},
                  {"Eat", SpriteRenderer::Pose::Eat},
                  {"Walk", SpriteRenderer::Pose::Walk}});
        ReadEnum(r, "stage", s.stage,
                 {{"Grown", SpriteRenderer::Stage::Grown}, {"Calf", SpriteRenderer::Stage::Calf}});
        r.Read("calfScale", s.calfScale);
        r.Read("shadow", s.shadow);
        r.Read("flipX", s.flipX);
        r.Read("faceMotion", s.faceMotion);
      });
  ComponentRegistry::Register<GroundRenderer>(
      "GroundRenderer", [](GroundRenderer& g, FieldReader& r) {
        r.Read("size", g.size);
        r.Read("color", g.color);
        r.Read("sprite", g.sprite);
        ReadEnum(r, "look", g.look,
                 {{"Plain", GroundRenderer::Look::Plain}, {"Land", GroundRenderer::Look::Land}});
        r.Read("locked", g.locked);
        r.Read("lockedColor", g.lockedColor);
        r.Read("sortingOrder", g.sortingOrder);
      });
  ComponentRegistry::Register<UiHole>("UiHole", [](UiHole& h, FieldReader& r) {
    EnsureRectTransform(*h.gameObject());
    std::string path;
    if (r.Read("target", path)) h.SetTargetPath(path);
    r.Read("padding", h.padding);
    r.Read("round", h.round);
  });
}

}  // namespace platform::render
