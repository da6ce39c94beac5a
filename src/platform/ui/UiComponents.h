// Registers the UI widgets with the prefab reader, under these type names and fields:
//   node key "rect": { "anchorMin", "anchorMax", "pivot", "pos", "size" } (pos is the anchored
//     position, size the size delta; without "size" a stretched axis spans its anchors exactly
//     and a fixed one keeps 100) — makes the node's transform a RectTransform;
//   Canvas, CanvasGroup, Image, RawImage, Text, Button, Toggle, ToggleGroup, Slider,
//   InputField, ScrollRect, HorizontalLayoutGroup, VerticalLayoutGroup, GridLayoutGroup,
//   LayoutElement, ContentSizeFitter, RectMask2D, Mask, LoopListView, WebView, EventSystem.
// Each reads the fields named like its members (see UiComponents.cpp for the list); enums are
// written by member name ("Filled", "Radial360", "MiddleCenter"), colours as [r,g,b,a] or
// "#RRGGBB(AA)", references to other nodes as paths from the component's node ("Fill",
// "Viewport/Content", ".."). An Image's type is "imageType" (the key "type" names the
// component). Every UI component also turns its node's transform into a
// RectTransform. The app and the tests call this once at start; calling it again is harmless.
#pragma once

namespace platform {

void RegisterUiComponents();

}  // namespace platform
