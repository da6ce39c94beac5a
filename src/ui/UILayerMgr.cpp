/*
 * Keeps the table from UI layer to scene node and hangs views under the right one.
 * RegisterStartupStep registers component types, the view table and the binder, then enters this
 * manager as a startup step. Init fills the table from the canvas, and the lookups and SetParent
 * depend on it.
 */
#include "ui/UILayerMgr.h"

#include "core/BindResource.h"
#include "core/LifeCycle.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "ui/BindUtil.h"
#include "ui/UIManager.h"
#include "ui/UiComponentTypes.h"
#include "ui/ViewTable.h"

namespace game {

void UILayerMgr::RegisterStartupStep() {
  RegisterUiFrameworkComponents();
  BindUtil::RegisterViewTable();
  InitCustomAttributes::SetBinder(&BindUtil::Bind);
  LifeCycleAddConfig::Register(StartupStep::UILayerMgr,
                               [] { return AsLifeObject(UILayerMgr::Inst()); });
}

void UILayerMgr::Init() {
  // Emptied before the canvas is looked up, so a repeated Init keeps no old nodes even when there
  // is no canvas.
  _uiParentDic.clear();
  platform::GameObject* root = UIManager::Inst()->Canvas();
  if (!root) {
    platform::Debug::LogError("当前场景中未发现Canvas");
    return;
  }
  for (int i = 0; i < static_cast<int>(UILayer::COUNT); ++i) {
    auto layer = static_cast<UILayer>(i);
    platform::GameObject* node = root->FindChild(ToString(layer));
    // A missing layer node is skipped without a log; GetLayerTrans then returns null for that
    // layer.
    if (!node) continue;
    if (auto* rt = dynamic_cast<platform::RectTransform*>(node->transform()))
      _uiParentDic[layer] = rt;
  }
}

UILayer UILayerMgr::GetLayer(std::string_view path) const {
  const auto& layers = UILayerConfig::Layers();
  if (auto it = layers.find(path); it != layers.end()) return it->second;
  platform::Debug::LogError("当前预制未初始化层级配置，预制路径：" + std::string(path));
  // An unconfigured path is logged and treated as a base layer view.
  return UILayer::BASE_UI;
}

platform::RectTransform* UILayerMgr::GetLayerTrans(UILayer layer) const {
  auto it = _uiParentDic.find(layer);
  return it == _uiParentDic.end() ? nullptr : it->second.get();
}

platform::RectTransform* UILayerMgr::GetLayerTrans(std::string_view path) const {
  // Tested before GetLayer, so a lookup on an empty table does not log a missing configuration.
  if (_uiParentDic.empty()) return nullptr;
  return GetLayerTrans(GetLayer(path));
}

void UILayerMgr::SetParent(std::string_view path, platform::Transform* node) const {
  if (!node) return;
  platform::RectTransform* layer = GetLayerTrans(path);
  if (!layer) {
    platform::Debug::LogError("当前层级节点不存在，预制路径：" + std::string(path));
    // The node keeps its present parent when the layer is missing.
    return;
  }
  node->SetParent(layer, false);
}

}  // namespace game
