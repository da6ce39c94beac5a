/*
 * Turns a JSON index and its PNG into a table of named sprites and serves them by name. A load
 * runs from Main through Resources to the registered loader, which calls FromFile to read both
 * files and Parse to fill the table. Main also hands the sprite sizes to Image whenever it gets an
 * atlas object it has not installed yet. An unreadable file or a region without its four numbers
 * throws; when Resources yields no atlas, Main logs one error and returns null.
 */
#include "platform/render/SpriteAtlas.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/image/Png.h"
#include "platform/ui/Image.h"

namespace platform::render {

// Takes over the texture, which may be null: the bounds check and the scan for clear bottom rows
// are then skipped, and emptyBottom stays 0.
std::unique_ptr<SpriteAtlas> SpriteAtlas::Parse(std::string_view indexJson,
                                                std::unique_ptr<Texture2D> texture) {
  auto j = nlohmann::json::parse(indexJson);
  if (!j.contains("sprites") || !j["sprites"].is_object())
    throw std::runtime_error("sprite atlas index without \"sprites\"");
  auto atlas = std::make_unique<SpriteAtlas>();
  atlas->texture_ = std::move(texture);
  for (auto& [name, s] : j["sprites"].items()) {
    SpriteInfo info;
    info.rect = Rect(s.at("x").get<float>(), s.at("y").get<float>(), s.at("w").get<float>(),
                     s.at("h").get<float>());
    if (auto b = s.find("border"); b != s.end())
      for (int i = 0; i < 4 && i < static_cast<int>(b->size()); ++i) info.border[i] = (*b)[i];
    // A "solid" value without exactly four components is ignored, and info.solid stays false.
    if (auto c = s.find("solid"); c != s.end() && c->size() == 4) {
      info.solid = true;
      info.solidColor = Color((*c)[0], (*c)[1], (*c)[2], (*c)[3]);
    }
    if (atlas->texture_ && (info.rect.xMax() > atlas->texture_->width() ||
                            info.rect.yMax() > atlas->texture_->height()))
      throw std::runtime_error("sprite " + name + " lies outside the atlas texture");
    if (atlas->texture_) {
      const Texture2D& t = *atlas->texture_;
      const int x0 = static_cast<int>(info.rect.x), y0 = static_cast<int>(info.rect.y);
      const int w = static_cast<int>(info.rect.width), h = static_cast<int>(info.rect.height);
      int empty = 0;
      // Counts rows from the bottom up until one has a pixel with alpha above 40, so a faint
      // fringe does not count as the picture's foot. In a sprite 50 rows high whose last 5 rows
      // are clear, empty ends at 5 and emptyBottom is 0.1.
      for (int y = y0 + h - 1; y >= y0; --y, ++empty) {
        bool opaque = false;
        for (int x = x0; x < x0 + w && !opaque; ++x)
          opaque = t.pixels()[(static_cast<size_t>(y) * t.width() + x) * 4 + 3] > 40;
        if (opaque) break;
      }
      // A sprite with no opaque row (empty equals h) gets 0 rather than 1, and a zero height never
      // reaches the division.
      info.emptyBottom = h > 0 && empty < h ? static_cast<float>(empty) / h : 0;
    }
    atlas->sprites_[name] = info;
  }
  return atlas;
}

std::unique_ptr<SpriteAtlas> SpriteAtlas::FromFile(const std::string& indexFile) {
  std::string text;
  if (!ReadFileText(indexFile, text)) throw std::runtime_error("cannot read " + indexFile);
  // Parsed here just for the texture's name; Parse reads the same text again for the sprites.
  auto j = nlohmann::json::parse(text);
  std::string png = j.value("texture", std::string("Sprites.png"));
  auto pngFile = std::filesystem::path(indexFile).parent_path() / png;
  std::string bytes;
  if (!ReadFileText(pngFile.string(), bytes))
    throw std::runtime_error("cannot read " + pngFile.string());
  auto texture = DecodePng(bytes);
  texture->SetName(std::filesystem::path(png).stem().string());
  return Parse(text, std::move(texture));
}

void SpriteAtlas::RegisterLoader() {
  Resources::RegisterLoader(typeid(SpriteAtlas), {".json"},
                            [](const std::string& file, const std::string&) {
                              return std::unique_ptr<Object>(FromFile(file).release());
                            });
}

SpriteAtlas* SpriteAtlas::Main() {
  RegisterLoader();
  SpriteAtlas* a = Resources::Load<SpriteAtlas>(kResourcePath);
  static Ref<SpriteAtlas> installed;
  // Runs again when Resources returns a different atlas object, so Image's sizes follow the atlas
  // in use.
  if (a && installed.get() != a) {
    a->InstallSizeLookup();
    installed = a;
  }
  if (!a) {
    static bool warned = false;
    if (!warned)
      Debug::LogError(std::string("sprite atlas ") + kResourcePath +
                      " not found (the build makes it: target atlas)");
    warned = true;
  }
  return a;
}

const SpriteInfo* SpriteAtlas::Find(std::string_view name) const {
  auto it = sprites_.find(name);
  return it == sprites_.end() ? nullptr : &it->second;
}

std::vector<std::string> SpriteAtlas::names() const {
  std::vector<std::string> out;
  for (auto& [n, s] : sprites_) out.push_back(n);
  // The hash map keeps no order of its own.
  std::sort(out.begin(), out.end());
  return out;
}

void SpriteAtlas::InstallSizeLookup() const {
  // By copy: the lookup outlives any one engine's resource store.
  auto sizes = std::make_shared<std::map<std::string, Vector2, std::less<>>>();
  for (auto& [n, s] : sprites_) (*sizes)[n] = s.rect.size();
  // An unknown name returns false and leaves size untouched.
  Image::SetSpriteSizeLookup([sizes](std::string_view name, Vector2& size) {
    auto it = sizes->find(name);
    if (it == sizes->end()) return false;
    size = it->second;
    return true;
  });
}

}  // namespace platform::render
