/*
 * Stores a material's named colours and keywords in small vectors searched from the front, and
 * fills a MeshRenderer's material from prefab fields. The emission the renderer sees depends on
 * both lists: the colour counts only while its keyword is on.
 */
#include "platform/engine/Material.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Prefab.h"

namespace platform {

void Material::SetColor(std::string_view name, const Color& c) {
  // Overwriting a match keeps names unique, which GetColor relies on when it returns the first
  // one.
  for (auto& [n, v] : colors_)
    if (n == name) {
      v = c;
      return;
    }
  colors_.emplace_back(std::string(name), c);
}

Color Material::GetColor(std::string_view name) const {
  for (auto& [n, v] : colors_)
    if (n == name) return v;
  return Color::black();
}

bool Material::HasColor(std::string_view name) const {
  return std::any_of(colors_.begin(), colors_.end(), [&](auto& p) { return p.first == name; });
}

void Material::EnableKeyword(std::string_view keyword) {
  // Adding only when absent keeps one entry per keyword.
  if (!IsKeywordEnabled(keyword)) keywords_.emplace_back(keyword);
}

void Material::DisableKeyword(std::string_view keyword) {
  std::erase_if(keywords_, [&](const std::string& k) { return k == keyword; });
}

bool Material::IsKeywordEnabled(std::string_view keyword) const {
  return std::any_of(keywords_.begin(), keywords_.end(),
                     [&](const std::string& k) { return k == keyword; });
}

Color Material::emission() const {
  return IsKeywordEnabled(kEmissionKeyword) ? GetColor(kEmissionColor) : Color::black();
}

void MeshRenderer::Register() {
  ComponentRegistry::Register<MeshRenderer>("MeshRenderer", [](MeshRenderer& m, FieldReader& r) {
    r.Read("color", m.material.color);
    Color emission;
    // Sets the colour alone; without "_EMISSION" among the keywords, emission() still returns
    // black.
    if (r.Read("emission", emission)) m.material.SetColor(Material::kEmissionColor, emission);
    std::vector<std::string> keywords;
    if (r.Read("keywords", keywords))
      for (auto& k : keywords) m.material.EnableKeyword(k);
  });
}

}  // namespace platform
