// The fonts web pages are laid out with: the renderer's own text font (WenQuanYi Micro Hei,
// emoji in Noto Color Emoji), measured the way the renderer draws them. It needs no window,
// so a headless game lays pages out too. SDL-free.
#pragma once

#include <memory>

#include "platform/render/RenderTypes.h"
#include "platform/ui/WebDocument.h"

namespace platform::render {

// Throws RenderError when a font file is missing; the fonts open when first measured.
std::shared_ptr<WebFonts> CreateWebFonts(FontPaths paths = FontPaths::Default());

}  // namespace platform::render
