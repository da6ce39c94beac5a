/*
 * Measures how long the player was away and shows a timed notice about it. Two paths lead to
 * Welcome: Start compares the clock with the time saved by an earlier run, and OnApplicationPause
 * compares it with the moment of pausing. Welcome drops short absences, builds the strip on first
 * use and fills its text from RipenedBetween and Message. Update counts the display time and,
 * shown or not, keeps renewing the saved time.
 */
#include "hud/WelcomeBackStrip.h"

#include <cmath>
#include <string>

#include "data/DataManager.h"
#include "farm/AnimalData.h"
#include "farm/AnimalsMgr.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/text/Decimal.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "session/Utils.h"
#include "state/Global.h"
#include "ui/UILayer.h"
#include "ui/UILayerMgr.h"

namespace game {

namespace {

constexpr float kStampEverySeconds = 10;  // a crash loses at most this much of "last seen"

// "1小时5分钟", "25分钟", "2天3小时".
std::string AwayText(double seconds) {
  // Part minutes are cut off. 3900 s gives 65 minutes, so 0 days, 1 hour and 5 minutes; 183600 s
  // gives 3060 minutes, so 2 days and 51 % 24 = 3 hours.
  const int64_t minutes = static_cast<int64_t>(seconds / 60);
  const int64_t days = minutes / 1440, hours = minutes / 60 % 24, mins = minutes % 60;
  std::string out;
  if (days > 0) out += std::to_string(days) + "天";
  if (hours > 0) out += std::to_string(hours) + "小时";
  // Minutes are dropped once there is a full day. The out.empty() test keeps an absence under one
  // minute from giving an empty text: it reads "0分钟".
  if (days == 0 && (mins > 0 || out.empty())) out += std::to_string(mins) + "分钟";
  return out;
}

}  // namespace

WelcomeBackStrip* WelcomeBackStrip::AttachTo(platform::GameObject* hud) {
  if (!hud) return nullptr;
  return hud->GetOrAddComponent<WelcomeBackStrip>();
}

std::string WelcomeBackStrip::Message(double awaySeconds, const std::map<int32_t, int>& ripened) {
  std::string out = "欢迎回来！你离开了" + AwayText(awaySeconds);
  if (ripened.empty()) return out + "，牛牛们还在长大";
  out += "，其间长大了";
  bool first = true;
  // The map is ordered by kind, so the same animals are listed in the same order each time.
  for (const auto& [kind, count] : ripened) {
    if (!first) out += "、";
    first = false;
    out += std::to_string(count) + "头" + AnimalDisplayName(kind);
  }
  return out + "，快去收取吧";
}

std::map<int32_t, int> WelcomeBackStrip::RipenedBetween(double from, double to) const {
  std::map<int32_t, int> out;
  if (!growSecondsOf) return out;
  for (const auto& [id, land] : Global::Inst()->userData.cUserData.gLands)
    for (const InitAnimalData& animal : land.animals) {
      const int grow = growSecondsOf(animal.animalID);
      // Skips kinds without a usable growing time, including the -1 that Awake's lookup gives
      // while there is no AnimalsMgr.
      if (grow <= 0) continue;
      const double ripeAt = static_cast<double>(animal.growTime) + grow;
      // With from 1000 and to 2000, an animal with growTime 900 and 600 s to grow ripens at 1500
      // and counts. One with growTime 400 ripens at exactly 1000 and does not: it was ripe when
      // the player left.
      if (ripeAt > from && ripeAt <= to) ++out[animal.animalID];
    }
  return out;
}

void WelcomeBackStrip::Awake() {
  growSecondsOf = [](int32_t kind) {
    AnimalsMgr* animals = AnimalsMgr::Inst();
    return animals ? animals->AnimalFactory().GetAnimalTotalTime(kind) : -1;
  };
}

void WelcomeBackStrip::Start() {
  // A new start of the game: away since the last time the player was seen playing.
  const std::string stamp = DataManager::Inst()->GetStringValue(kLastSeenKey);
  const double now = platform::Time::wallClock();
  if (const std::optional<double> lastSeen = platform::ParseDecimal<double>(stamp);
      lastSeen && *lastSeen > 0 && now > *lastSeen)
    Welcome(now - *lastSeen);
  // Must come after the stamp was read above, since it overwrites the same key.
  RememberNow();
}

void WelcomeBackStrip::Update() {
  sinceStamp_ += platform::Time::unscaledDeltaTime();
  if (sinceStamp_ >= kStampEverySeconds) RememberNow();
  // The display time runs only while the strip is showing; the stamp above is renewed either way.
  if (!shown()) return;
  shownFor_ += platform::Time::unscaledDeltaTime();
  if (shownFor_ >= kShownSeconds) Dismiss();
}

void WelcomeBackStrip::OnApplicationPause(bool paused) {
  const double now = platform::Time::wallClock();
  if (paused) {
    pausedAt_ = now;
    RememberNow();
    return;
  }
  // A resume without a recorded pause, or with a clock that was set back, shows nothing. Clearing
  // pausedAt_ afterwards keeps one pause from being welcomed twice.
  if (pausedAt_ > 0 && now > pausedAt_) Welcome(now - pausedAt_);
  pausedAt_ = 0;
  RememberNow();
}

void WelcomeBackStrip::OnApplicationQuit() {
  RememberNow();
}

void WelcomeBackStrip::RememberNow() {
  // Every stamp, also one from a pause or a quit, restarts the ten-second wait in Update.
  sinceStamp_ = 0;
  char text[32];
  std::snprintf(text, sizeof text, "%.0f", platform::Time::wallClock());
  DataManager::Inst()->SaveStringValue(kLastSeenKey, text);
}

void WelcomeBackStrip::Welcome(double awaySeconds) {
  // An absence of 599 s is dropped, one of 600 s is shown.
  if (awaySeconds < kMinAwaySeconds || !Fram::Utils::GuideIsOver()) return;
  const double now = platform::Time::wallClock();
  Build();
  if (auto* label = strip_->FindChild("Text")->GetComponent<platform::Text>())
    label->SetText(Message(awaySeconds, RipenedBetween(now - awaySeconds, now)));
  strip_->SetActive(true);
  // The layer may have gained children since the strip was built, so it moves back to the end of
  // them each time it shows.
  strip_->transform()->SetAsLastSibling();
  shownFor_ = 0;
}

void WelcomeBackStrip::OnDestroy() {
  // The strip usually hangs under the tips' layer and not under this node, so it would not go away
  // with this component by itself.
  if (strip_) platform::Destroy(strip_.get());
}

void WelcomeBackStrip::Dismiss() {
  if (strip_) strip_->SetActive(false);
}

bool WelcomeBackStrip::shown() const {
  return strip_ && strip_->activeSelf();
}

std::string WelcomeBackStrip::text() const {
  if (!strip_) return {};
  auto* label = strip_->FindChild("Text")->GetComponent<platform::Text>();
  return label ? label->text() : std::string();
}

// A dark rounded strip across the top of the farm, below the HUD's counters, white text
// wrapped inside it; the whole strip is one button that puts it away. It lives on the tips'
// layer, so the day's first popups opening at the same time do not cover it.
void WelcomeBackStrip::Build() {
  if (strip_) return;
  platform::Transform* parent = transform();
  if (UILayerMgr* layers = UILayerMgr::Inst())
    if (platform::RectTransform* tips = layers->GetLayerTrans(UILayer::TIP_UI)) parent = tips;
  platform::GameObject* strip = platform::GameObject::Create("WelcomeBack", parent);
  auto* rect = platform::EnsureRectTransform(*strip);
  rect->SetAnchors({0.5f, 1}, {0.5f, 1});
  rect->SetPivot({0.5f, 1});
  rect->SetSizeDelta({960, 170});
  rect->SetAnchoredPosition({0, -330});
  auto* back = strip->AddComponent<platform::Image>();
  back->SetSprite("ItemBg");
  back->SetColor({0.08f, 0.1f, 0.12f, 0.9f});
  auto* button = strip->AddComponent<platform::Button>();
  button->onClick.AddListener([this] { Dismiss(); });

  platform::GameObject* label = platform::GameObject::Create("Text", strip->transform());
  auto* labelRect = platform::EnsureRectTransform(*label);
  labelRect->SetAnchors({0, 0}, {1, 1});
  // Anchored to all four edges, the label is smaller than the strip by these amounts: 960 - 60 =
  // 900 wide and 170 - 30 = 140 high.
  labelRect->SetSizeDelta({-60, -30});
  auto* text = label->AddComponent<platform::Text>();
  text->SetFontSize(38);
  text->SetColor(platform::Color::white());
  text->alignment = platform::TextAnchor::MiddleCenter;
  // Keeps the label from taking the taps meant for the button behind it.
  text->raycastTarget = false;
  strip_ = strip;
}

}  // namespace game
