/*
 * Fills the panels of an account notice and handles their button. InitBase finds the shared title
 * and button under a root path, then InitChild finds the labels whose paths differ by panel; Show1
 * writes the texts into them. InitBase must therefore run before Show1, since a label not yet
 * found is skipped. One panel's button closes the view, while the other two quit the application.
 */
#include "account/notices/AbnormalItems.h"

#include <chrono>
#include <cstdio>
#include <stdexcept>

#include "core/TimeUtil.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "ui/UILayer.h"
#include "ui/UIManager.h"

namespace game {

void AbnormalBaseItem::InitBase(UiUtil* util, std::string root) {
  util_ = util;
  root_ = std::move(root);
  titleTex = platform::Ref<platform::Text>(FindText("title"));
  okBtn = util_->Get(root_ + "/rightBtn");
  // The click delegate holds a plain pointer to this item, so the item must still exist whenever
  // the button can be pressed.
  if (okBtn)
    okBtn->AddButtonClick(platform::Delegate<void()>::Bind<&AbnormalBaseItem::BtnClickFun>(this));
  // Comes last because InitChild calls FindText, which needs util_ and root_.
  InitChild();
}

// Gives null when the node or its text is absent, so callers test the label before writing.
platform::Text* AbnormalBaseItem::FindText(const std::string& path) {
  UiUtilData* data = util_ ? util_->Get(root_ + "/" + path) : nullptr;
  return data ? data->Text.get() : nullptr;
}

// A missing key leaves its label as it was.
static void Fill(platform::Text* label, const TextMap<std::string>& data, std::string_view key) {
  const std::string* value = data.Find(key);
  if (!value) {
    platform::Debug::LogError("AbnormalSHOW missing " + std::string(key));
    return;
  }
  if (label) label->SetText(*value);
}

// Logs whichever of the four keys are present but shows just title and content; AbnormalTimeItem
// shows the other two.
void AbnormalBaseItem::Show1(const TextMap<std::string>& data) {
  std::string all;
  for (const char* key : {"title", "content", "freezeTime", "info"})
    if (const std::string* v = data.Find(key)) all += std::string(key) + ":" + *v + " ";
  platform::Debug::Log("AbnormalSHOW::::::: " + all);
  Fill(titleTex.get(), data, "title");
  Fill(contentTex.get(), data, "content");
}

void AbnormalBaseItem::ShowView() {
  gameObject()->SetActive(true);
}
void AbnormalBaseItem::HideView() {
  gameObject()->SetActive(false);
}

void AbnormalWarnningItem::InitChild() {
  contentTex = platform::Ref<platform::Text>(FindText("ScrollView/Viewport/content"));
}

void AbnormalWarnningItem::BtnClickFun() {
  UIManager::Inst()->HideView(UIPath::ABNORMALVIEW);
}

void AbnormalTimeItem::InitChild() {
  contentTex = platform::Ref<platform::Text>(FindText("contentTitle/ScrollView/Viewport/content"));
  resetTimeTex = platform::Ref<platform::Text>(FindText("LineBg/resetTime_P/resetTimeTex"));
  wranningTex = platform::Ref<platform::Text>(FindText("LineBg"));
}

void AbnormalTimeItem::BtnClickFun() {
  platform::Application::Quit();
}

void AbnormalTimeItem::Show1(const TextMap<std::string>& data) {
  AbnormalBaseItem::Show1(data);
  // Unlike the Fill calls, a missing freezeTime is passed over without an error line and leaves
  // the label as it was; an unreadable one empties it.
  if (const std::string* stamp = data.Find("freezeTime"); stamp && resetTimeTex)
    resetTimeTex->SetText(DefaultDateTimeText(*stamp));
  Fill(wranningTex.get(), data, "info");
}

void AbnormalItem::InitChild() {
  contentTex = platform::Ref<platform::Text>(FindText("contentTitle/ScrollView/Viewport/content"));
}

void AbnormalItem::BtnClickFun() {
  platform::Application::Quit();
}

std::string DefaultDateTimeText(std::string_view stamp) {
  LocalDateTime t;
  try {
    t = TimeUtil::StampToDateTime(stamp);
  } catch (const std::exception&) {
    // A stamp that is no time leaves the line empty rather than ending the notice.
    platform::Debug::LogError("freezeTime is not a time stamp: " + std::string(stamp));
    return {};
  }
  // Rounding down to the day splits the date from the time of day, and the remainder stays
  // non-negative even for times before the epoch.
  auto day = std::chrono::floor<std::chrono::days>(t);
  std::chrono::year_month_day ymd(day);
  std::chrono::hh_mm_ss tod(t - day);
  char buf[64];
  // Only minutes and seconds are padded: nine hours, seven minutes and two seconds print as
  // 9:07:02, and month 3 as 3.
  std::snprintf(buf, sizeof buf, "%d/%u/%u %d:%02d:%02d", static_cast<int>(ymd.year()),
                static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
                static_cast<int>(tod.hours().count()), static_cast<int>(tod.minutes().count()),
                static_cast<int>(tod.seconds().count()));
  return buf;
}

}  // namespace game
