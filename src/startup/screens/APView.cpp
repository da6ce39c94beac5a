/*
 * Marks the explanation as shown, takes the service object from EVENT_AP, and on the button press
 * closes the screen and starts the collection with that object. If the object has not come by
 * then, the press only closes the screen and commits.
 */
#include "startup/screens/APView.h"

#include "core/MessageManager.h"
#include "data/DataManager.h"
#include "data/Paths.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "ui/ExtendUtil.h"
#include "ui/UILayer.h"
#include "ui/UIManager.h"

namespace game {

void APView::InitChild() {
  // Stored before the player answers: the explanation is never offered twice.
  DataManager::Inst()->SaveIntValue(DataKeys::PERMISSION, 1);
  // Committed here and not left to the press, so the mark does not depend on the player answering.
  DataManager::Inst()->Commit();
  if (gameObject()->FindChild("bg/rightBtn"))
    ExtendUtil::ButtonAction(gameObject(), "bg/rightBtn", UIAction::Bind<&APView::GetAPFun>(this));
  else
    platform::Debug::LogError("APView: 缺少 bg/rightBtn");
  MessageManager::Inst()->AddListener(EventMsgID::EVENT_AP,
                                      MsgCallback::Bind<&APView::InitCallBack>(this));
}

void APView::OnDestroy() {
  MessageManager::Inst()->RemoveListener(EventMsgID::EVENT_AP,
                                         MsgCallback::Bind<&APView::InitCallBack>(this));
}

void APView::InitCallBack(const MsgArgs& args) {
  // A missing or differently typed argument clears the reference, and the press then starts no
  // collection.
  oadiSdk = TryArgAs<platform::Ref<OAIDTEST>>(args, 0).value_or(platform::Ref<OAIDTEST>());
}

void APView::GetAPFun() {
  UIManager::Inst()->HideTop_Up_View(UIPath::APVIEW);
  if (oadiSdk) oadiSdk->OnBtn();
  DataManager::Inst()->Commit();  // the identifiers and the time of this answer
}

}  // namespace game
