/*
 * Connects prefab data to the renderer's components: each registration pairs a type name with a
 * function that copies named fields into a component of that type.
 */
#include "platform/render/SceneRenderers.h"

#include "platform/engine/Prefab.h"

namespace platform::render {

void RegisterRenderComponents() {
  ComponentRegistry::Register<SpriteRenderer>("SpriteRenderer", [](SpriteRenderer& s,
                                                                   FieldReader& r) {
    r.Read("sprite", s.sprite);
    r.Read("color", s.color);
    r.Read("height", s.height);
    // The quoted words are prefab data, so renaming one breaks prefabs that use it, while an
    // enumerator can be renamed freely.
    r.ReadEnum("pose", s.pose,
               {{"Stand", SpriteRenderer::Pose::Stand},
                {"Eat", SpriteRenderer::Pose::Eat},
                {"Walk", SpriteRenderer::Pose::Walk}});
    r.ReadEnum("stage", s.stage,
               {{"Grown", SpriteRenderer::Stage::Grown}, {"Calf", SpriteRenderer::Stage::Calf}});
    // scale() returns this only for a Calf (0.6 by default); a Grown sprite gets 1 whatever is
    // read here.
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
        r.ReadEnum("look", g.look,
                   {{"Plain", GroundRenderer::Look::Plain}, {"Land", GroundRenderer::Look::Land}});
        r.Read("locked", g.locked);
        r.Read("lockedColor", g.lockedColor);
        r.Read("sortingOrder", g.sortingOrder);
      });
  ComponentRegistry::Register<UiHole>("UiHole", [](UiHole& h, FieldReader& r) {
    // Runs whichever fields the prefab gives, since a hole belongs to the UI; the two scene
    // components need no such step.
    EnsureRectTransform(*h.gameObject());
    std::string path;
    // Without a target the setter is skipped. The path is stored without an object; target()
    // supplies the hole's own object when it looks the path up.
    if (r.Read("target", path)) h.SetTargetPath(path);
    r.Read("padding", h.padding);
    r.Read("round", h.round);
  });
}

}  // namespace platform::render
