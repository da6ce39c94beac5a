/*
 * Shows a one-button notice whose texts come from a message. InitChild collects the labels and
 * subscribes ShowPanel to EVENT_TongYong; ShowPanel copies the texts from the message into the
 * labels, and Close hides the view again. OnDestroy has to undo the subscription.
 */
#include "account/notices/S2CMSGTongYongView.h"

#include "core/MessageManager.h"
#include "data/records/TextMap.h"
#include "ui/UILayer.h"
#include "ui/UIManager.h"

namespace game {

void S2CMSGTongYongView::InitChild() {
  if (UiUtilData* btn = Util()->Get("bg/Button"))
    btn->AddButtonClick(platform::Delegate<void()>::Bind<&S2CMSGTongYongView::Close>(this));
  // A path that is not found gives an empty reference, so a missing label is skipped later in
  // ShowPanel.
  auto text = [this](const char* path) {
    UiUtilData* d = Util()->Get(path);
    return d ? d->Text : platform::Ref<platform::Text>();
  };
  title = text("bg/title");
  content = text("bg/ImageContent/msg");
  subtitle = text("bg/ImageSub/Text");
  titleBtn = text("bg/Button/Text");
  MessageManager::Inst()->AddListener(EventMsgID::EVENT_TongYong,
                                      MsgCallback::Bind<&S2CMSGTongYongView::ShowPanel>(this));
}

void S2CMSGTongYongView::OnDestroy() {
  MessageManager::Inst()->RemoveListener(EventMsgID::EVENT_TongYong,
                                         MsgCallback::Bind<&S2CMSGTongYongView::ShowPanel>(this));
}

void S2CMSGTongYongView::ShowPanel(const MsgArgs& args) {
  const auto* texts = ArgPtr<TextMap<std::string>>(args, 1);
  if (!texts) return;
  auto fill = [texts](const platform::Ref<platform::Text>& label, const char* key) {
    // A key absent from the map leaves its label's earlier text in place.
    if (const std::string* v = texts->Find(key); v && label) label->SetText(*v);
  };
  fill(subtitle, "subtitle");
  fill(title, "title");
  fill(content, "content");
  fill(titleBtn, "button");
}

void S2CMSGTongYongView::Close() {
  UIManager::Inst()->ison = true;
  UIManager::Inst()->HideView(UIPath::S2CMSGTONGYONGVIEW);
}

}  // namespace game
