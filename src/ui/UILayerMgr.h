// The layer nodes of the UI root, by layer, and the layer each view path is configured to.
// A start-up manager: its Init (in the start-up INIT phase, before the binding scan) finds
// the six layer nodes under the UI root, creating the root if needed. Code that uses the view
// manager outside the start-up (tests) runs `UILayerMgr::Inst()->Init()` itself.
#pragma once

#include <map>
#include <string_view>

#include "core/LifeCycleInterfaces.h"
#include "core/Singleton.h"
#include "platform/engine/Transform.h"
#include "platform/ui/RectTransform.h"
#include "ui/UILayer.h"

namespace game {

class UILayerMgr final : public NormalSingleton<UILayerMgr>, public IInit {
 public:
  // Puts the layer manager in its slot (step 4) of the start-up list; also registers the UI's
  // component types, the view table's bindings and the binder of the start-up scan.
  static void RegisterStartupStep();

  // Builds the layer nodes; logs "当前场景中未发现Canvas" (and builds none) without a UI root.
  void Init() override;
  // The configured layer; BASE_UI after logging "当前预制未初始化层级配置，预制路径：" + path
  // for a path that has none.
  UILayer GetLayer(std::string_view path) const;
  // The layer node of the path's layer, or none before Init or without that node.
  platform::RectTransform* GetLayerTrans(std::string_view path) const;
  platform::RectTransform* GetLayerTrans(UILayer layer) const;
  // Moves `node` under the layer node of the path's layer, keeping its local values.
  void SetParent(std::string_view path, platform::Transform* node) const;

 private:
  friend class NormalSingleton<UILayerMgr>;
  UILayerMgr() = default;

  std::map<UILayer, platform::Ref<platform::RectTransform>> _uiParentDic;
};

}  // namespace game
