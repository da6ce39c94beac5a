// Draws the sprites an atlas description lists (shapes, emoji, labels) and packs them into one
// texture with its index (the format of platform/render/SpriteAtlas.h).
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/image/Texture2D.h"

namespace atlas {

struct BuiltAtlas {
  std::unique_ptr<platform::Texture2D> texture;
  std::string indexJson;  // names "<textureName>.png"
  std::vector<std::string> names;
};

// `description` is the JSON of Sprites.atlas.json; throws std::runtime_error naming the sprite
// at fault (an unknown key, a duplicate name, a bad colour).
BuiltAtlas Build(std::string_view description, const std::string& textureName);

}  // namespace atlas
