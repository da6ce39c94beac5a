// The text map of a server popup, carried by several replies beside a status number.
#pragma once

#include <optional>
#include <string>

#include "data/records/TextMap.h"

namespace game {

// Keys "title", "content", "subtitle", "button", "info", "freezeTime" and "isExit", all text.
// None when the reply has no such map: the status checks then do nothing.
using PopupTexts = std::optional<TextMap<std::string>>;

}  // namespace game
