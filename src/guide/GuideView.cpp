#include "guide/GuideView.h"

#include <cmath>

#include "core/MessageManager.h"
#include "data/ConfigTables.h"
#include "data/Paths.h"
#include "data/records/GuideMsgList.h"
#include "guide/GuideController.h"
#include "guide/LandGuide.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Prefs.h"
#include "platform/text/Decimal.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "session/Utils.h"
#include "state/Global.h"
#include "ui/CanvasGroupUtil.h"
#include "ui/UIManager.h"

namespace game {
namespace {

// The tip text and the panel behind it (an image on the same node) show and hide together.
void SetTipAlpha(platform::Text* tip, float a) {
  if (!tip) return;
  UIUtils::ChangeColorAlpha(tip, a);
  if (auto* panel = tip->gameObject()->GetComponent<platform::Image>())
    UIUtils::ChangeColorAlaph(panel, a * 0.85f);
}

struct TipPlace {
  platform::Vector2 anchor, pivot, offset;
};

// Where the tip text goes for each position around the guide button.
bool PlaceFor(int position, TipPlace& out) {
  static const TipPlace kPlaces[] = {
      {{0.5f, 1}, {0.5f, 0}, {0, 0}},  // UP
      {{0.5f, 0}, {0.5f, 1}, {0, 0}},  // Down
      {{0, 0.5f}, {1, 0.5f}, {0, 0}},  // Left
      {{1, 0.5f}, {0, 0.5f}, {0, 0}},  // Right
      {{0, 1}, {1, 0}, {0, 0}},        // Left_Up
      {{0, 0}, {1, 1}, {96, -45}},     // Left_Down
      {{1, 1}, {0, 0}, {0, 0}},        // Right_Up
      {{1, 0}, {0, 1}, {0, 0}},        // Right_Down
  };
  if (position < 0 || position >= static_cast<int>(std::size(kPlaces))) return false;
  out = kPlaces[position];
  return true;
}

}  // namespace

void GuideView::Setup(bool withScripts) {
  if (setUp_) return;
  setUp_ = true;
  if (platform::GameObject* btn = gameObject()->FindChild("GuideBtn")) {
    guideBtn_ = platform::Ref<platform::Button>(btn->GetComponent<platform::Button>());
    guideImg_ = platform::Ref<platform::Image>(btn->GetComponent<platform::Image>());
    tipMsg_ = btn->FindChildComponent<platform::Text>("tipmsg");
  }
  guideCenter_ = std::make_unique<GuideCenter>(withScripts);
  try {
    for (const GuideMsg& m : LoadTable<GuideMsgList>(Paths::CONFIG_GUIDE).msgs)
      guideCenter_->AddGuideMsg(m.msgTipID, m.tipDescription);
  } catch (const std::exception& e) {
    platform::Debug::LogError(e.what());  // the guide runs on, without tips
  }
  if (guideBtn_) {
    platform::Ref<GuideView> self(this);
    guideBtn_->onClick.AddListener([self] {
      if (self) self->GuideFun();
    });
    guideBtn_->SetInteractable(false);
  }
  MessageManager::Inst()->AddListener(EventMsgID::EVENT_GUIDE_FRESHTIPMSG,
                                      MsgCallback::Bind<&GuideView::FreshTipMsg>(this));
  MessageManager::Inst()->AddListener(EventMsgID::EVENT_GUIDE_FRESHTIPTEXT,
                                      MsgCallback::Bind<&GuideView::FreshTipText>(this));
  if (tipMsg_) tipMsg_->SetText("");
  SetTipAlpha(tipMsg_.get(), 0);
}

void GuideView::OnDestroy() {
  if (setUp_) {
    MessageManager::Inst()->RemoveListener(EventMsgID::EVENT_GUIDE_FRESHTIPMSG,
                                           MsgCallback::Bind<&GuideView::FreshTipMsg>(this));
    MessageManager::Inst()->RemoveListener(EventMsgID::EVENT_GUIDE_FRESHTIPTEXT,
                                           MsgCallback::Bind<&GuideView::FreshTipText>(this));
  }
  MonoSingleton<GuideView>::OnDestroy();
}

void GuideView::GuideFun() {
  GuideController* controller = GuideController::Inst();
  if (controller) controller->HideGuideInAlpha();
  if (index >= static_cast<int>(GuideID::COUNT)) return;
  SetTipAlpha(tipMsg_.get(), 0);
  const bool performed = RefreshTipsMsg();
  UIUtils::ChangeColorAlaph(guideImg_.get(), 0);
  if (guideBtn_) guideBtn_->SetInteractable(false);
  if (controller) controller->HideGuideTips();
  if (performed) {
    ++index;
    platform::PlayerPrefs::SetInt(DataKeys::TASK_PROGRESS, index);
  }
  const bool invalid = Global::Inst()->userData.sUserData.Valid == 0;
  if (index >= static_cast<int>(GuideID::COUNT) || (invalid && index == 18)) {
    if (GuideController* c = GuideController::Inst()) {
      c->HideMask();
      c->GuideOver();
    }
  }
}

bool GuideView::RefreshTipsMsg() {
  const int i = index;
  LandGuide* land = guideCenter_->landGuide();
  if (land && land->serverdata() <= 0 && i == 5 && !isNext) {
    const std::string tip = guideCenter_->GetTipMsg(7);
    ShowTip(tip);
    return guideCenter_->DisGuide(static_cast<GuideID>(i), tip);
  }
  const bool performed =
      guideCenter_->DisGuide(static_cast<GuideID>(i), guideCenter_->GetTipMsg(i + 1));
  // A handler may have moved the index (a skipped step).
  ShowTip(guideCenter_->GetTipMsg(performed ? index + 1 : index));
  return performed;
}

void GuideView::ShowTip(const std::string& description) {
  if (description.empty() || !tipMsg_) return;
  const size_t cut = description.find('_');
  tipMsg_->SetText(description.substr(0, cut));
  if (cut == std::string::npos) return;
  const std::string place = description.substr(cut + 1);
  const std::optional<int> position = platform::ParseDecimal<int>(place);
  TipPlace p;
  if (!position || !PlaceFor(*position, p)) return;
  tipPosition_ = *position;
  PlaceTip();
}

void GuideView::LateUpdate() {
  if (tipPosition_ >= 0) PlaceTip();
}

// The tip sits on its side of the button as the description says, pushed out past the round
// hole around the button (which reaches the button's corners), and kept on the screen: when
// that side has no room the tip tries the mirrored sides, then below and above the button
// (sliding along the screen's width there), so it never covers what it points at.
void GuideView::PlaceTip() {
  if (!tipMsg_) return;
  auto* rect = dynamic_cast<platform::RectTransform*>(tipMsg_->transform());
  auto* button = rect ? dynamic_cast<platform::RectTransform*>(rect->parent()) : nullptr;
  platform::GameObject* canvasNode = UIManager::Inst()->Canvas();
  auto* canvas =
      canvasNode ? dynamic_cast<platform::RectTransform*>(canvasNode->transform()) : nullptr;
  TipPlace p;
  if (!button || !canvas || !PlaceFor(tipPosition_, p)) return;
  constexpr float kMargin = 24;
  const platform::Rect b = button->rect();
  const float radius = std::hypot(b.width, b.height) / 2;
  const platform::Vector2 clear{radius - b.width / 2 + kMargin, radius - b.height / 2 + kMargin};
  // A side is -1, 0 or 1 along each axis: the anchor's place on the button.
  auto apply = [&](platform::Vector2 side, platform::Vector2 offset) {
    const platform::Vector2 anchor{(side.x + 1) / 2, (side.y + 1) / 2};
    rect->SetAnchors(anchor, anchor);
    rect->SetPivot({side.x == 0 ? 0.5f : (1 - side.x) / 2, side.y == 0 ? 0.5f : (1 - side.y) / 2});
    rect->SetAnchoredPosition({offset.x + side.x * clear.x, offset.y + side.y * clear.y});
  };
  // The tip's box in the canvas's own coordinates.
  auto box = [&] {
    platform::Vector3 corners[4];
    rect->GetWorldCorners(corners);
    const platform::Vector3 lo = canvas->InverseTransformPoint(corners[0]);
    const platform::Vector3 hi = canvas->InverseTransformPoint(corners[2]);
    return platform::Rect(std::min(lo.x, hi.x), std::min(lo.y, hi.y), std::fabs(hi.x - lo.x),
                          std::fabs(hi.y - lo.y));
  };
  const platform::Rect screen = canvas->rect();
  auto fitsX = [&](const platform::Rect& t) {
    return t.xMin() >= screen.xMin() && t.xMax() <= screen.xMax();
  };
  auto fitsY = [&](const platform::Rect& t) {
    return t.yMin() >= screen.yMin() && t.yMax() <= screen.yMax();
  };
  const platform::Vector2 given{p.anchor.x * 2 - 1, p.anchor.y * 2 - 1};
  const platform::Vector2 mirrored[] = {
      given, {-given.x, given.y}, {given.x, -given.y}, {-given.x, -given.y}};
  for (const platform::Vector2& side : mirrored) {
    apply(side,
          {p.offset.x * (side.x == given.x ? 1 : -1), p.offset.y * (side.y == given.y ? 1 : -1)});
    const platform::Rect t = box();
    if (fitsX(t) && fitsY(t)) return;
  }
  // Below or above, slid back onto the screen along its width.
  for (const platform::Vector2 side : {platform::Vector2{0, -1}, platform::Vector2{0, 1}}) {
    apply(side, {0, 0});
    const platform::Rect t = box();
    if (!fitsY(t)) continue;
    float dx = 0;
    if (t.xMin() < screen.xMin()) dx = screen.xMin() - t.xMin();
    if (t.xMax() > screen.xMax()) dx = screen.xMax() - t.xMax();
    const float scale = t.width > 0 ? rect->rect().width / t.width : 1;  // canvas to parent
    const platform::Vector2 at = rect->anchoredPosition();
    rect->SetAnchoredPosition({at.x + dx * scale, at.y});
    return;
  }
  apply(given, p.offset);  // a button as tall as the screen: nowhere is clear of it
}

void GuideView::SetTipVisible(int visible) {
  platform::Debug::Log("***** 显示文本信息   " + std::to_string(visible));
  SetTipAlpha(tipMsg_.get(), static_cast<float>(visible));
  if (guideBtn_) guideBtn_->SetInteractable(true);
}

void GuideView::FreshTipMsg(const MsgArgs& args) {
  if (args.empty()) return;
  if (const auto* s = std::any_cast<std::string>(&args[0])) ShowTip(*s);
}

void GuideView::FreshTipText(const MsgArgs& args) {
  if (args.empty()) return;
  if (const auto* n = std::any_cast<int>(&args[0])) SetTipVisible(*n);
}

}  // namespace game
