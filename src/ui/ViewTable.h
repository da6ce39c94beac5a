// The table of every view: its path, the layer it is configured to, and whether a view and a
// controller class are bound to it. The layer configuration and the default bindings are
// both read from here, so a path is listed once.
#pragma once

#include <functional>
#include <map>
#include <span>
#include <string>

#include "ui/UILayer.h"

namespace game {

struct ViewTableRow {
  const char* path;
  UILayer layer;
  // False for panels that are configured with a layer but placed by their owners themselves
  // ("UI/BASE_UI/AnimalsUIEventView", "UI/TOP_UI/SignInItemView"): they never open through
  // the view manager.
  bool bound;
};

std::span<const ViewTableRow> ViewTable();

// Fixed map from path to layer, built once on first use.
class UILayerConfig {
 public:
  using LayerMap = std::map<std::string, UILayer, std::less<>>;
  static const LayerMap& Layers();
};

}  // namespace game
