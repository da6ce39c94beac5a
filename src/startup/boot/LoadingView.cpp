/*
 * Listens for the loading flow's progress event from creation to destruction and copies the value
 * into the fill of one image. If that image is missing, events are ignored and the shown progress
 * reads 0.
 */
#include "startup/boot/LoadingView.h"

#include <cstdlib>
#include <string>

#include "core/MessageManager.h"
#include "platform/text/Decimal.h"

namespace game {

void LoadingView::InitChild() {
  if (UiUtilData* value = Util()->Get("percent/value")) _value = value->Img;
  MessageManager::Inst()->AddListener(EventMsgID::UPDATE_LOADING_SCENE,
                                      MsgCallback::Bind<&LoadingView::OnProgress>(this));
}

void LoadingView::OnDestroy() {
  MessageManager::Inst()->RemoveListener(EventMsgID::UPDATE_LOADING_SCENE,
                                         MsgCallback::Bind<&LoadingView::OnProgress>(this));
}

void LoadingView::Show() {
  ViewBase::Show();
  if (_value) _value->SetFillAmount(0);
}

void LoadingView::OnProgress(const MsgArgs& args) {
  // The value arrives boxed as a number; its text form is what the bar shows.
  std::optional<float> v = TryArgAs<float>(args, 0);
  if (!v || !_value) return;
  // std::to_string writes six decimals, so 0.4f passes through "0.400000" before it is parsed
  // back; a text that does not parse empties the bar.
  _value->SetFillAmount(platform::ParseDecimal<float>(std::to_string(*v)).value_or(0));
}

float LoadingView::shownProgress() const {
  return _value ? _value->fillAmount() : 0.f;
}

}  // namespace game
