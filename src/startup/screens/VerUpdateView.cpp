/*
 * Runs the version update from message to installer: InitChild wires the buttons and listens for
 * EVENT_UPDATE_GAME, whose arguments SetUpdateData stores. Pressing update downloads from those
 * stored values, progress reports fill the bar, and the end of the request either gives the button
 * back or runs the stored completion action. The message has to arrive before the press, since the
 * address and the path are empty until then.
 */
#include "startup/screens/VerUpdateView.h"

#include <filesystem>

#include "core/MessageManager.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "ui/ExtendUtil.h"

namespace game {

void VerUpdateView::InitChild() {
  fileDownLoad = std::make_unique<FileDownLoad>(this);
  updateBtn = gameObject()->RequireChildComponent<platform::Button>("bg/updateBtn");
  closeBtn = gameObject()->RequireChildComponent<platform::Button>("bg/close");
  msgTex = gameObject()->RequireChildComponent<platform::Text>("bg/msg");
  progress = gameObject()->RequireChildComponent<platform::Image>("bg/progressBg/progress");
  MessageManager::Inst()->AddListener(EventMsgID::EVENT_UPDATE_GAME,
                                      MsgCallback::Bind<&VerUpdateView::SetUpdateData>(this));
  if (updateBtn)
    ExtendUtil::ButtonAction(updateBtn.get(), UIAction::Bind<&VerUpdateView::UpdateGame>(this));
  if (closeBtn)
    ExtendUtil::ButtonAction(closeBtn.get(), UIAction::Bind<&VerUpdateView::ExitGame>(this));
  if (progress) progress->SetFillAmount(0);
}

void VerUpdateView::OnDestroy() {
  // The binding must name the same method and object as the one in InitChild, or the listener is
  // not matched and stays registered for a destroyed view.
  MessageManager::Inst()->RemoveListener(EventMsgID::EVENT_UPDATE_GAME,
                                         MsgCallback::Bind<&VerUpdateView::SetUpdateData>(this));
  fileDownLoad.reset();
}

void VerUpdateView::SetUpdateData(const MsgArgs& args) {
  // An argument that TryArgAs cannot supply becomes an empty value, so a short message also clears
  // what an earlier one had set.
  url = TryArgAs<std::string>(args, 0).value_or("");
  msg = TryArgAs<std::string>(args, 1).value_or("");
  callBack = TryArgAs<std::function<void()>>(args, 2).value_or(nullptr);
  apkPath = TryArgAs<std::string>(args, 3).value_or("");
  if (msgTex) msgTex->SetText(msg);
}

void VerUpdateView::UpdateGame() {
  // One download at a time: the button stays off until this one has failed.
  if (updateBtn) updateBtn->SetInteractable(false);
  if (progress) progress->SetFillAmount(0);
  // Both callbacks hold this view as a plain pointer, so they may run only while it exists.
  fileDownLoad->DownAsyn(
      url, apkPath, PathType::PersistentPath, [this](float value) { UpdataProgress(value); },
      [this](const platform::HttpOperation& request) { CompleteFun(request); });
}

void VerUpdateView::UpdataProgress(float value) {
  if (progress) progress->SetFillAmount(value);
}

void VerUpdateView::CompleteFun(const platform::HttpOperation& request) {
  if (!request.ok()) {
    // Nothing complete was written: installing would fail or, worse, take a stale package.
    // The player may try again (or quit).
    platform::Debug::LogError("下载失败: " + request.error());
    if (progress) progress->SetFillAmount(0);
    if (updateBtn) updateBtn->SetInteractable(true);
    return;
  }
  // The button stays off after a success, so the finished package is not downloaded again from
  // here.
  if (callBack) callBack();
}

void VerUpdateView::ExitGame() {
  platform::Application::Quit();
}

}  // namespace game
