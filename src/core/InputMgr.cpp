/*
 * Turns a press into a position on this node's rectangle and plays the ripple there. FindParts
 * caches the canvas, effect and effect transform, in Awake and again in Start; Update reads those
 * caches and does nothing while the effect or its transform is missing.
 */
#include "core/InputMgr.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Log.h"
#include "platform/engine/Prefab.h"
#include "platform/ui/RectTransformUtility.h"

namespace game {

void InputMgr::Register() {
  platform::ComponentRegistry::Register<InputMgr>("InputMgr");
}

void InputMgr::Awake() {
  FindParts();
}

void InputMgr::Start() {
  // A resource's children may come after its components: looked for again once they are in.
  FindParts();
  if (!clickFx)
    platform::Debug::LogWarning("InputMgr: no touch effect \"FX_ChuPing_XX\" under " + name());
}

void InputMgr::FindParts() {
  UICanvas = platform::Ref<platform::Canvas>(GetComponent<platform::Canvas>());
  // If the child is not found, the effect fields keep their earlier values.
  if (auto* fx = gameObject()->FindChild("FX_ChuPing_XX")) {
    clickFx = platform::Ref<platform::ParticleEffect>(fx->GetComponent<platform::ParticleEffect>());
    rect = platform::Ref<platform::RectTransform>(
        dynamic_cast<platform::RectTransform*>(fx->transform()));
  }
}

void InputMgr::Update() {
  if (!platform::Input::GetMouseButtonDown(0) || !clickFx || !rect) return;
  auto* layout = dynamic_cast<platform::RectTransform*>(transform());
  const platform::Camera* cam = UICanvas ? UICanvas->worldCamera() : nullptr;
  if (layout && platform::RectTransformUtility::ScreenPointToLocalPointInRectangle(
                    layout, platform::Input::mousePosition(), cam, point)) {
    rect->SetAnchoredPosition(point);
  }
  // Also reached when the press could not be mapped; the ripple then plays where it last stood.
  clickFx->Play();
}

}  // namespace game
