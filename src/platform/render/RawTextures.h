// Handles for pictures made at run time (downloaded head images and prize pictures, the share
// card's QR code), so an `Image` or a `RawImage` can show them:
//
//   image->SetPicture(RawTextures::Picture(texture));   // drawn until replaced or destroyed
//
// The renderer uploads a texture on first use and again after `Changed`. SDL-free. An image
// without a picture shows the sprite or texture resource it names.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/image/Texture2D.h"
#include "platform/ui/Image.h"

namespace platform::render {

class RawTextures {
 public:
  // A new handle (never 0) for the texture; the registry shares ownership until Release.
  static uint64_t Register(std::shared_ptr<const Texture2D> texture);
  static void Release(uint64_t handle);
  // Its pixels changed: the renderer uploads them again.
  static void Changed(uint64_t handle);
  // The texture and its version (bumped by Changed); none for an unknown handle.
  static std::shared_ptr<const Texture2D> Get(uint64_t handle, uint64_t* version = nullptr);

  // The texture registered for as long as a copy of the picture lives (none for no texture).
  static RuntimePicture Picture(std::shared_ptr<const Texture2D> texture);
};

}  // namespace platform::render
