/*
 * Shows a log-out notice and then ends the application, by its button or by a timed coroutine.
 * Both ways meet in Quit. ShowPanel is driven by EVENT_ILLEGALUSER and acts only while the view's
 * object is active, so the view has to be shown before the message arrives.
 */
#include "account/notices/S2CMSGView.h"

#include "core/MessageManager.h"
#include "data/records/TextMap.h"
#include "platform/engine/Application.h"
#include "platform/engine/Log.h"

namespace game {

void S2CMSGView::InitChild() {
  if (UiUtilData* btn = Util()->Get("bg/rightBtn"))
    btn->AddButtonClick(platform::Delegate<void()>::Bind<&S2CMSGView::Quit>(this));
  if (UiUtilData* t = Util()->Get("bg/title")) title = t->Text;
  if (UiUtilData* c = Util()->Get("bg/msg")) content = c->Text;
  MessageManager::Inst()->AddListener(EventMsgID::EVENT_ILLEGALUSER,
                                      MsgCallback::Bind<&S2CMSGView::ShowPanel>(this));
}

void S2CMSGView::OnDestroy() {
  MessageManager::Inst()->RemoveListener(EventMsgID::EVENT_ILLEGALUSER,
                                         MsgCallback::Bind<&S2CMSGView::ShowPanel>(this));
}

void S2CMSGView::ShowPanel(const MsgArgs& args) {
  // The abnormal view listens to the same event: only a shown log-out notice takes it.
  if (!gameObject()->activeSelf()) return;
  // The texts are optional; the countdown below starts even when the message carries none.
  if (const auto* texts = ArgPtr<TextMap<std::string>>(args, 1)) {
    if (content)
      if (const std::string* v = texts->Find("content")) content->SetText(*v);
    if (title)
      if (const std::string* v = texts->Find("title")) title->SetText(*v);
  }
  // A repeated notice restarts the wait: one at 0 s and another at 20 s quit at 50 s, not at 30 s.
  if (quitStep_ && !quitStep_.IsDone()) StopCoroutine(quitStep_);
  quitStep_ = StartCoroutine(QuitLater());
}

platform::Routine S2CMSGView::QuitLater() {
  co_await platform::WaitForSeconds{kQuitDelay};
  platform::Debug::Log("S2CMSGView: the log-out notice ends the game");
  Quit();
}

void S2CMSGView::Quit() {
  platform::Application::Quit();
}

}  // namespace game
