/*
 * Turns PNG bytes into a sprite, empties a reply wrapper for its next request and logs replies
 * that no record could be read from.
 */
#include "net/HttpCallBackArgs.h"

#include "platform/engine/Log.h"
#include "platform/image/Png.h"

namespace game {

std::optional<Sprite> HttpCallBackArgs::GetSprite(std::string_view bytes, int width, int height) {
  auto texture = std::make_shared<platform::Texture2D>(width, height);
  try {
    std::unique_ptr<platform::Texture2D> decoded = platform::DecodePng(bytes);
    // The texture takes the decoded size and pixels together, so the width and height passed in do
    // not limit the result.
    texture->Reset(decoded->width(), decoded->height(), std::move(decoded->pixels()));
  } catch (const platform::ImageError& e) {
    platform::Debug::LogError(std::string("image could not be decoded: ") + e.what());
    return std::nullopt;
  }
  Sprite sprite;
  sprite.rect = platform::Rect(0, 0, static_cast<float>(texture->width()),
                               static_cast<float>(texture->height()));
  sprite.pivot = platform::Vector2::zero();
  sprite.texture = std::move(texture);
  return sprite;
}

void HttpCallBackArgs::Clear() {
  HasDataErrorMsg.clear();
  dataCode.clear();
  HasDataError = false;
  HasError = false;
  Value.clear();
  ValueFirst.clear();
  Data.clear();
  // A failed read leaves this set; without the reset, the next reply in a reused wrapper would
  // count as unreadable too.
  unreadable_ = false;
}

void HttpCallBackArgs::LogUnreadable(const RecordError& e) {
  platform::Debug::LogError(std::string("reply could not be read: ") + e.what());
}

}  // namespace game
