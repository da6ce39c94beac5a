// The driver's `contrast [NODE]`: how readable every visible label under NODE is, measured on
// the picture the player sees. Each label is drawn once with and once without itself; the
// pixels that change are its glyphs, the second picture is what lies behind them. It reports
// the contrast ratio of glyph against background (WCAG: 1 … 21, 4.5 reads well) and the glyph
// pixels that fall outside the label's own rectangle.
#pragma once

#include "app/Driver.h"
#include "app/ScreenshotCommand.h"

namespace app {

void AddContrastCommand(Driver& driver, Screenshots& screenshots);

}  // namespace app
