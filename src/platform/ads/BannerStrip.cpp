/*
 * Works out a banner's height in pixels and builds its strip as a node tree on a canvas of its
 * own. HeightFor and the constructor do not call each other: the height comes in as a plain
 * argument. The strip's button passes a tap to the given callback, and the destructor destroys the
 * tree through its root.
 */
#include "platform/ads/BannerStrip.h"

#include <algorithm>
#include <cmath>

#include "platform/ads/OverlayLayout.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/text/Decimal.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"

namespace platform {

namespace {

constexpr int kSortingOrder = 31000;  // above every view, below a playing video (32000)

Text* Label(GameObject* parent, const char* name, const std::string& text, int size, Vector2 anchor,
            Vector2 pos, Vector2 box) {
  GameObject* obj = GameObject::Create(name, parent->transform());
  PlaceOverlayPart(obj, anchor, anchor, pos, box);
  auto* t = obj->AddComponent<Text>();
  // Text that took raycasts would catch taps meant for the strip's button.
  t->raycastTarget = false;
  t->SetFontSize(size);
  t->SetText(text);
  return t;
}

}  // namespace

std::string BannerStrip::NameFor(const std::string& placementId) {
  return "AdSdkBanner:" + placementId;
}

// On a 1080 pixel wide screen dp is 3, so the tallest strip is 180 and the standard one 168. A
// loaded "640x100" gives 1080 * 100 / 640 = 168.75, rounded to 169, while "1080x720" gives 720 and
// is cut to 180.
int BannerStrip::HeightFor(const std::string& loadedSize, int screenWidth) {
  // A phone's screen is about 360 dp wide and its banners 50 to 60 dp high.
  const double dp = std::max(1, screenWidth) / 360.0;
  const int tallest = std::max(1, static_cast<int>(std::lround(60 * dp)));
  const int standard = std::max(1, static_cast<int>(std::lround(56 * dp)));
  // "1080x720" or "1080×720" (the multiplication sign is two bytes in UTF-8).
  const std::string_view size(loadedSize);
  for (std::string_view sign : {"x", "X", "×"}) {
    const size_t at = size.find(sign);
    if (at == std::string_view::npos) continue;
    const std::optional<int> w = ParseDecimal<int>(size.substr(0, at));
    const std::optional<int> h = ParseDecimal<int>(size.substr(at + sign.size()));
    // Unreadable or non-positive numbers end the search, which leads to the standard height.
    if (!w || !h || *w <= 0 || *h <= 0) break;
    return std::clamp(static_cast<int>(std::lround(std::max(1, screenWidth) * double(*h) / *w)), 1,
                      tallest);
  }
  return standard;
}

BannerStrip::BannerStrip(const std::string& placementId, bool top, int heightPx,
                         std::function<void()> onClick)
    : top_(top) {
  GameObject* root = GameObject::Create(NameFor(placementId));
  DontDestroyOnLoad(root);
  root->AddComponent<Canvas>()->sortingOrder = kSortingOrder;
  EnsureRectTransform(*root);

  const float h = static_cast<float>(std::max(1, heightPx));
  GameObject* strip = GameObject::Create("banner", root->transform());
  // Anchors from 0 to 1 stretch the strip across the width, so its width delta is 0; the
  // half-height offset brings it inside the screen edge.
  if (top)
    PlaceOverlayPart(strip, {0, 1}, {1, 1}, {0, -h / 2}, {0, h});
  else
    PlaceOverlayPart(strip, {0, 0}, {1, 0}, {0, h / 2}, {0, h});
  strip->AddComponent<Image>()->SetColor({0.13f, 0.14f, 0.2f, 0.96f});
  strip->AddComponent<Button>()->onClick.AddListener([onClick] { onClick(); });

  const int big = static_cast<int>(std::clamp(h * 0.22f, 18.f, 64.f));
  Label(strip, "title", "横幅广告", big, {0.5f, 0.5f}, {0, 0}, {h * 4, h * 0.6f});
  Label(strip, "tag", "广告", std::max(14, big / 2), {0, 1}, {big * 1.2f, -big * 0.6f},
        {big * 2.f, big * 1.f});
  root_ = root;
}

BannerStrip::~BannerStrip() {
  if (root_) Destroy(root_.get());
}

}  // namespace platform
