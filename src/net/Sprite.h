// A drawable region of a texture with its pivot, as the network layer hands out images it
// decoded (head images, pictures from the server), with the texture registered for drawing:
// an image shows it through `picture` (Fram::Utils::ShowPicture).
#pragma once

#include <memory>

#include "platform/engine/Math.h"
#include "platform/image/Texture2D.h"
#include "platform/ui/Image.h"
#include "platform/ui/Rect.h"

namespace game {

struct Sprite {
  std::shared_ptr<platform::Texture2D> texture;
  platform::Rect rect;      // in texture pixels
  platform::Vector2 pivot;  // in pixels from the rectangle's lower left corner
  platform::RuntimePicture picture;
};

}  // namespace game
