#include "ads/bonus/TipsClickAdView.h"

#include <charconv>
#include <string_view>

#include "core/MessageManager.h"
#include "data/records/TextMap.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "state/Global.h"
#include "ui/ExtendUtil.h"
#include "ui/UILayer.h"
#include "ui/UIManager.h"

namespace game {

namespace {

platform::Text* TextAt(platform::GameObject* root, const char* path) {
  platform::GameObject* node = root->FindChild(path);
  platform::Text* text = node ? node->GetComponent<platform::Text>() : nullptr;
  if (!text) platform::Debug::LogError(std::string("TipsClickAdView: 缺少文字 ") + path);
  return text;
}

}  // namespace

int32_t ParseIsExit(const std::string& text) {
  std::string_view s(text);
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  int32_t value = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  if (s.empty() || ec != std::errc() || end != s.data() + s.size()) return 0;
  return value;
}

void TipsClickAdView::InitChild() {
  platform::GameObject* self = gameObject();
  title = TextAt(self, "bg/title");
  content = TextAt(self, "bg/ScrollView/Viewport/content");
  btnTex = TextAt(self, "bg/rightBtn/btnTex");
  if (self->FindChild("bg/rightBtn"))
    ExtendUtil::ButtonAction(self, "bg/rightBtn", UIAction::Bind<&TipsClickAdView::RightBtn>(this));
  else
    platform::Debug::LogError("TipsClickAdView: 缺少 bg/rightBtn");
  MessageManager::Inst()->AddListener(EventMsgID::EVENT_Tips,
                                      MsgCallback::Bind<&TipsClickAdView::ShowTips>(this));
}

void TipsClickAdView::OnDestroy() {
  if (auto* bus = MessageManager::Inst())
    bus->RemoveListener(EventMsgID::EVENT_Tips,
                        MsgCallback::Bind<&TipsClickAdView::ShowTips>(this));
}

void TipsClickAdView::ShowTips(const MsgArgs& args) {
  const auto* texts = ArgPtr<TextMap<std::string>>(args, 0);
  if (!texts) {
    platform::Debug::LogWarning("TipsClickAdView: EVENT_Tips 没有文字表");
    return;
  }
  auto value = [texts](std::string_view key, const char* fallback) {
    const std::string* v = texts->Find(key);
    return v ? *v : std::string(fallback);
  };
  if (title) title->SetText(value("title", ""));
  if (content) content->SetText(value("content", ""));
  if (btnTex) btnTex->SetText(value("button", kDefaultButton));
  isExit = ParseIsExit(value("isExit", ""));
  UIManager::Inst()->ison = isExit != 1;
}

void TipsClickAdView::RightBtn() {
  if (isExit == 1) {
    platform::Debug::Log("TipsClickAdView: 退出游戏");
    platform::Application::Quit();
    return;
  }
  Global::Inst()->sss = true;
  UIManager::Inst()->HideView(UIPath::TIPSCLICKADVIEW, UILayer::TIP_UP_UI);
}

}  // namespace game
