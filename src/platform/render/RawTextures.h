// Handles for pictures made at run time (downloaded head images, the share card's QR code), so
// a `RawImage` can show them: register the texture, put the handle on the RawImage with
// SetTextureHandle. The renderer uploads a texture on first use and again after `Changed`.
// SDL-free. A RawImage without a handle shows the texture resource named by its `texture`.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/image/Texture2D.h"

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
};

}  // namespace platform::render
