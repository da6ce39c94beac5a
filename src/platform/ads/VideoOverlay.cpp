/*
 * Builds the full-screen picture of an ad as one canvas with a tappable area, a label and a close
 * button. It keeps no time of its own: the owner passes in the seconds left, and taps go out
 * through the two callbacks. Destroying the overlay destroys the node tree under its root.
 */
#include "platform/ads/VideoOverlay.h"

#include <cmath>
#include <string>

#include "platform/ads/OverlayLayout.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"

namespace platform {

VideoOverlay::VideoOverlay(std::function<void()> onClick, std::function<void()> onClose,
                           const char* name) {
  GameObject* root = GameObject::Create(name);
  DontDestroyOnLoad(root);
  auto* canvas = root->AddComponent<Canvas>();
  canvas->sortingOrder = 32000;  // above every view of the game
  EnsureRectTransform(*root);

  GameObject* area = GameObject::Create("ad", root->transform());
  // Corner-to-corner anchors with a zero size delta make the area fill its parent.
  PlaceOverlayPart(area, {0, 0}, {1, 1}, {0, 0}, {0, 0});
  area->AddComponent<Image>()->SetColor({0.05f, 0.05f, 0.08f, 1});
  // The lambda keeps its own copy of the callback. It must not be empty, since calling an empty
  // std::function throws.
  area->AddComponent<Button>()->onClick.AddListener([onClick] { onClick(); });

  GameObject* label = GameObject::Create("countdown", root->transform());
  PlaceOverlayPart(label, {0, 1}, {0, 1}, {220, -90}, {360, 100});
  auto* text = label->AddComponent<Text>();
  text->raycastTarget = false;
  text->SetFontSize(44);
  text->SetColor(Color::white());  // on the video's near-black area
  text->alignment = TextAnchor::MiddleLeft;

  GameObject* close = GameObject::Create("close", root->transform());
  PlaceOverlayPart(close, {1, 1}, {1, 1}, {-90, -90}, {110, 110});
  close->AddComponent<Image>()->SetSprite("Close");
  close->AddComponent<Button>()->onClick.AddListener([onClose] { onClose(); });

  root_ = root;
  countdown_ = text;
}

VideoOverlay::~VideoOverlay() {
  if (root_) Destroy(root_.get());
}

void VideoOverlay::SetSecondsLeft(float seconds, bool rewarded) {
  if (!countdown_) return;
  // Rounding up keeps the label at 1 for the whole last second: 0.2 seconds left shows 1, and only
  // 0 shows 0.
  countdown_->SetText(rewarded
                          ? "奖励已获得"
                          : "广告 " + std::to_string(static_cast<int>(std::ceil(seconds))) + " 秒");
}

void VideoOverlay::SetLabel(const std::string& text) {
  if (countdown_) countdown_->SetText(text);
}

}  // namespace platform
