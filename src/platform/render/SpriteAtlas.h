// The sprite atlas "Sprite/Sprites": one PNG and its JSON index of named regions, made at build
// time by tools/idlefarm-atlas. `Image` components name their sprite; the renderer looks the
// name up here. SDL-free, so game code may read sprite sizes through it too.
//
// Index format (Resources/Sprite/Sprites.json):
//   { "texture": "Sprites.png", "width": W, "height": H,
//     "sprites": { "Close": { "x", "y", "w", "h",            pixels, y from the top row
//                             "border": [l, b, r, t],         9-slice insets (optional)
//                             "solid": [r, g, b, a] } } }     one flat colour (optional)
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/image/Texture2D.h"
#include "platform/ui/Rect.h"

namespace platform::render {

struct SpriteInfo {
  Rect rect;             // in atlas pixels, y from the top row
  float border[4] = {};  // left, bottom, right, top insets for sliced drawing
  bool solid = false;    // every pixel is `solidColor`: drawn as a filled rectangle
  Color solidColor;
  float emptyBottom = 0;  // fraction of the height below the lowest opaque row (billboards' feet)
  bool hasBorder() const {
    return border[0] > 0 || border[1] > 0 || border[2] > 0 || border[3] > 0;
  }
};

class SpriteAtlas : public Object {
 public:
  static constexpr const char* kResourcePath = "Sprite/Sprites";

  // Reads an index and its texture; throws std::runtime_error on a malformed index.
  static std::unique_ptr<SpriteAtlas> Parse(std::string_view indexJson,
                                            std::unique_ptr<Texture2D> texture);
  // Reads the index file and the PNG it names beside it.
  static std::unique_ptr<SpriteAtlas> FromFile(const std::string& indexFile);
  // Makes `Resources::Load<SpriteAtlas>("Sprite/Sprites")` read the atlas (".json" index).
  static void RegisterLoader();
  // The game's atlas through Resources (none, with a logged error, when it is missing); a
  // newly loaded one also becomes Image's sprite-size lookup.
  static SpriteAtlas* Main();

  const SpriteInfo* Find(std::string_view name) const;
  bool Contains(std::string_view name) const { return Find(name) != nullptr; }
  std::vector<std::string> names() const;  // in order
  const Texture2D& texture() const { return *texture_; }
  // Lets Image::SetNativeSize size images to this atlas' sprites.
  void InstallSizeLookup() const;

 private:
  // Looked up by name for every picture of every frame.
  struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  std::unordered_map<std::string, SpriteInfo, NameHash, std::equal_to<>> sprites_;
  std::unique_ptr<Texture2D> texture_;
};

}  // namespace platform::render
