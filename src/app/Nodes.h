// Finding what the driver names: scene objects and UI nodes by hierarchy path, their texts,
// their on-screen points, and a description of the tree.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"

namespace app {

// An active object by path from a root ("UICanvas/BASE_UI/GameView/top/level") or by name.
// A step "NAME#N" takes the N-th active child of that name (from 1): the rows of a list share
// one name ("…/Content/Item#3" is the third row).
platform::GameObject* FindNode(const std::string& path);
// The text shown by the node (its own Text, or the first one below it); empty when none.
std::string NodeText(const std::string& path);
// The screen point a tap on the node goes to. Throws DriverError when the node is missing or
// when something else (a view above it, the UI above a farm object) would receive the tap.
platform::Vector2 TapPoint(const std::string& path);
// The node's rectangle on screen (pixels from the bottom-left, as the engine's screen points):
// {x, y, width, height}. Throws DriverError for a missing node or one without a rect.
nlohmann::ordered_json ScreenRect(const std::string& path);
// Whether the node is a UI node that a tap would reach now and that stands still: its screen
// rectangle is the same as `last` (which it then updates). A view still scaling or sliding in
// is not tappable yet.
bool StandsStillForTap(const std::string& path, nlohmann::ordered_json& last);
// After a tap on `path`: an empty text when the game took it (the node or the receiver it is
// part of got the click, or the press for a press-only receiver), otherwise why it did not.
// Before a tap at `at` on `path`: why the receiver would ignore it (a button that is not
// interactable), or an empty text.
std::string TapRefused(const std::string& path, platform::Vector2 at);
// `node` is the one found before the tap (a tap may close its view).
std::string TapMissed(const platform::Ref<platform::GameObject>& node, const std::string& path);
// The tree below a node (every root when the path is empty): names, active flags, texts.
nlohmann::ordered_json NodeTree(const std::string& path);

}  // namespace app
