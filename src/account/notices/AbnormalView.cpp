/*
 * Turns an account-status message into one of three notice panels. InitChild attaches an item
 * component to each child panel and subscribes to EVENT_ILLEGALUSER; the message then passes
 * through CallBackFun to OpenView, which picks a panel by status, hides the others and fills the
 * chosen one. OnDestroy removes the subscription with the same method and object.
 */
#include "account/notices/AbnormalView.h"

#include "ads/AdSdkInit.h"
#include "core/MessageManager.h"
#include "platform/engine/GameObject.h"
#include "state/Global.h"

namespace game {

template <class Item>
static Item* Attach(ViewBase* view, UiUtil* util, const char* child) {
  // When the child is not found the result is null and that panel's pointer stays empty, which
  // OpenView checks before using it.
  UiUtilData* data = util->Get(child);
  if (!data || !data->Go) return nullptr;
  Item* item = data->Go->GetOrAddComponent<Item>();
  item->InitBase(util, child);
  (void)view;
  return item;
}

void AbnormalView::InitChild() {
  warnning = Attach<AbnormalWarnningItem>(this, Util(), "Warnningbg");
  abResetTime = Attach<AbnormalTimeItem>(this, Util(), "AbnormalTimebg");
  abNotGame = Attach<AbnormalItem>(this, Util(), "Abnormalbg");
  MessageManager::Inst()->AddListener(EventMsgID::EVENT_ILLEGALUSER,
                                      MsgCallback::Bind<&AbnormalView::CallBackFun>(this));
}

void AbnormalView::OnDestroy() {
  MessageManager::Inst()->RemoveListener(EventMsgID::EVENT_ILLEGALUSER,
                                         MsgCallback::Bind<&AbnormalView::CallBackFun>(this));
}

void AbnormalView::Show() {
  ViewBase::Show();
  if (Global::Inst()->isHaveBanner) AdSdkInit::Inst()->HideBanner(AdSdkInit::Inst()->hideCurrent);
}

void AbnormalView::CallBackFun(const MsgArgs& args) {
  OpenView(args);
}

void AbnormalView::OpenView(const MsgArgs& args) {
  // Without a status argument the value is -1, which lands in the default branch and leaves the
  // panels untouched.
  const int32_t status = ArgAs<int32_t>(args, 0, -1);
  const auto* content = ArgPtr<TextMap<std::string>>(args, 1);
  AbnormalBaseItem* shown = nullptr;
  switch (status) {
    case 6:
      shown = warnning;
      break;
    case 7:
      shown = abResetTime;
      break;
    case 8:
    case 9:
      shown = abNotGame;
      break;
    default:
      return;
  }
  for (AbnormalBaseItem* item :
       {static_cast<AbnormalBaseItem*>(warnning), static_cast<AbnormalBaseItem*>(abResetTime),
        static_cast<AbnormalBaseItem*>(abNotGame)})
    if (item && item != shown) item->HideView();
  if (!shown) return;
  shown->ShowView();
  // The texts are optional: without them the panel still opens, with the texts it already holds.
  if (content) shown->Show1(*content);
}

}  // namespace game
