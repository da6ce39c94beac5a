/*
 * Shows a message delivered over the message bus and handles its single button. InitChild finds
 * the text fields and subscribes, ShowTips fills them and stores isExit, and RightBtn later reads
 * that value to choose between quitting and closing. OnDestroy ends the subscription made in
 * InitChild.
 */
#include "ads/bonus/TipsClickAdView.h"

#include <string_view>

#include "core/MessageManager.h"
#include "data/records/TextMap.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/text/Decimal.h"
#include "state/Global.h"
#include "ui/ExtendUtil.h"
#include "ui/UILayer.h"
#include "ui/UIManager.h"

namespace game {

int32_t ParseIsExit(const std::string& text) {
  return platform::ParseDecimal<int32_t>(text).value_or(0);
}

void TipsClickAdView::InitChild() {
  platform::GameObject* self = gameObject();
  title = self->RequireChildComponent<platform::Text>("bg/title");
  content = self->RequireChildComponent<platform::Text>("bg/ScrollView/Viewport/content");
  btnTex = self->RequireChildComponent<platform::Text>("bg/rightBtn/btnTex");
  if (self->FindChild("bg/rightBtn"))
    ExtendUtil::ButtonAction(self, "bg/rightBtn", UIAction::Bind<&TipsClickAdView::RightBtn>(this));
  else
    platform::Debug::LogError("TipsClickAdView: 缺少 bg/rightBtn");
  MessageManager::Inst()->AddListener(EventMsgID::EVENT_Tips,
                                      MsgCallback::Bind<&TipsClickAdView::ShowTips>(this));
}

void TipsClickAdView::OnDestroy() {
  // The bus is tested because it may already be gone at this point. The callback is bound to the
  // same method and object as in InitChild so that it matches the registered one.
  if (auto* bus = MessageManager::Inst())
    bus->RemoveListener(EventMsgID::EVENT_Tips,
                        MsgCallback::Bind<&TipsClickAdView::ShowTips>(this));
}

void TipsClickAdView::ShowTips(const MsgArgs& args) {
  const auto* texts = ArgPtr<TextMap<std::string>>(args, 0);
  // A message without a map leaves the texts, isExit and the view manager's switch as the previous
  // message set them.
  if (!texts) {
    platform::Debug::LogWarning("TipsClickAdView: EVENT_Tips 没有文字表");
    return;
  }
  auto value = [texts](std::string_view key, const char* fallback) {
    const std::string* v = texts->Find(key);
    return v ? *v : std::string(fallback);
  };
  // A missing key writes its fallback instead of being skipped, so no text of an earlier message
  // stays on screen.
  if (title) title->SetText(value("title", ""));
  if (content) content->SetText(value("content", ""));
  if (btnTex) btnTex->SetText(value("button", kDefaultButton));
  isExit = ParseIsExit(value("isExit", ""));
  // Written for each message with a map: "1" switches the manager off, and a later message with
  // "0" or no such key switches it on again.
  UIManager::Inst()->ison = isExit != 1;
}

void TipsClickAdView::RightBtn() {
  if (isExit == 1) {
    platform::Debug::Log("TipsClickAdView: 退出游戏");
    platform::Application::Quit();
    // Leaves the popup open and sss unset, so a waiting reward chain is not released while the
    // game quits.
    return;
  }
  Global::Inst()->sss = true;
  UIManager::Inst()->HideView(UIPath::TIPSCLICKADVIEW, UILayer::TIP_UP_UI);
}

}  // namespace game
