// The page engine's own style sheet: how elements look before a page styles them (blocks,
// headings, lists, links), as a browser's defaults do.
#pragma once

namespace platform::web {

extern const char* const kMasterStyle;

}  // namespace platform::web
