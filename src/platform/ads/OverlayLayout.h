// How the ad overlays lay out their parts: a node's rect by anchors, position and size.
#pragma once

#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace platform {

inline RectTransform* PlaceOverlayPart(GameObject* obj, Vector2 anchorMin, Vector2 anchorMax,
                                       Vector2 pos, Vector2 size) {
  RectTransform* rt = EnsureRectTransform(*obj);
  rt->SetAnchors(anchorMin, anchorMax);
  rt->SetAnchoredPosition(pos);
  rt->SetSizeDelta(size);
  return rt;
}

}  // namespace platform
