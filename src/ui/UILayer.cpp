/*
 * Gives each layer the name by which UILayerMgr finds its node.
 */
#include "ui/UILayer.h"

namespace game {

const char* ToString(UILayer layer) {
  switch (layer) {
    case UILayer::BASE_UI:
      return "BASE_UI";
    case UILayer::MIDDLE_UI:
      return "MIDDLE_UI";
    case UILayer::TOP_UI:
      return "TOP_UI";
    case UILayer::TOP_UI_UP:
      return "TOP_UI_UP";
    case UILayer::TIP_UI:
      return "TIP_UI";
    case UILayer::TIP_UP_UI:
      return "TIP_UP_UI";
    case UILayer::COUNT:
      break;
  }
  // COUNT and values outside the enum end up here.
  return "";
}

}  // namespace game
