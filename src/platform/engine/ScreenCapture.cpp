/*
 * Holds one provider for the whole process and passes screen reads through it, turning the
 * failures it detects into a warning and a null texture.
 */
#include "platform/engine/ScreenCapture.h"

#include <exception>
#include <string>
#include <utility>

#include "platform/engine/Log.h"
#include "platform/image/Texture2D.h"

namespace platform {

namespace {
// A function-local static is built on first use, so a provider can be set even during static
// initialisation elsewhere.
ScreenCapture::Provider& Slot() {
  static ScreenCapture::Provider provider;
  return provider;
}
}  // namespace

void ScreenCapture::SetProvider(Provider provider) {
  Slot() = std::move(provider);
}

bool ScreenCapture::HasProvider() {
  return static_cast<bool>(Slot());
}

std::unique_ptr<Texture2D> ScreenCapture::Read(int x, int y, int width, int height) {
  if (!Slot()) {
    Debug::LogWarning("screen capture: no front end reads the screen");
    return nullptr;
  }
  // Checked before the call, so the provider only ever gets positive sizes; x and y go through
  // unchecked.
  if (width <= 0 || height <= 0) {
    Debug::LogWarning("screen capture: empty region " + std::to_string(width) + "x" +
                      std::to_string(height));
    return nullptr;
  }
  try {
    std::unique_ptr<Texture2D> texture = Slot()(x, y, width, height);
    if (!texture) Debug::LogWarning("screen capture: the front end gave no picture");
    return texture;
  } catch (const std::exception& e) {
    Debug::LogWarning(std::string("screen capture failed: ") + e.what());
    return nullptr;
  }
}

}  // namespace platform
