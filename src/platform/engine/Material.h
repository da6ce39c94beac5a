// What a scene object's surface looks like, as the renderer reads it: a main colour (its
// alpha fades the object), named colours ("_EmissionColor") and switched-on keywords
// ("_EMISSION"). `MeshRenderer` gives an object its own material. Plain data.
//
//   { "type": "MeshRenderer", "color": [1,1,1,1], "emission": [1,0,1,1], "keywords": ["_EMISSION"]
//   }
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace platform {

class Material {
 public:
  static constexpr const char* kEmissionColor = "_EmissionColor";
  static constexpr const char* kEmissionKeyword = "_EMISSION";

  Color color = Color::white();

  // A named colour; black (and false from HasColor) when never set.
  void SetColor(std::string_view name, const Color& c);
  Color GetColor(std::string_view name) const;
  bool HasColor(std::string_view name) const;

  void EnableKeyword(std::string_view keyword);
  void DisableKeyword(std::string_view keyword);
  bool IsKeywordEnabled(std::string_view keyword) const;

  // The emission the renderer adds: the emission colour while its keyword is on, else black.
  Color emission() const;

 private:
  std::vector<std::pair<std::string, Color>> colors_;
  std::vector<std::string> keywords_;
};

class MeshRenderer : public Component {
 public:
  MeshRenderer() { SetReceivesFrameHooks(false); }
  MeshRenderer(const MeshRenderer&) = default;

  Material material;

  // The alpha of the main colour: what fade tweens move (Tweens::DOFade).
  float alpha() const { return material.color.a; }
  void SetAlpha(float a) { material.color.a = a; }

  static void Register();  // "MeshRenderer"
};

}  // namespace platform
