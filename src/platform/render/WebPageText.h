// Web page text on top of FontSet: a stretch of text measured and drawn in one web font,
// emoji in their own face. Internal to the renderer (SDL types).
#pragma once

#include <SDL.h>

#include <string_view>

#include "platform/render/Fonts.h"
#include "platform/ui/WebDocument.h"

namespace platform::render {

WebFontMetrics MeasureWebFont(FontSet& fonts, const WebFont& font);
int MeasureWebText(FontSet& fonts, std::string_view utf8, const WebFont& font);
// The text as an ARGB8888 surface whose top row is the font's ascent (caller frees), or null.
SDL_Surface* RenderWebText(FontSet& fonts, std::string_view utf8, const WebFont& font,
                           WebColor color);

}  // namespace platform::render
