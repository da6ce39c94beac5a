/*
 * Shows a tip each time EVENT_GAME_TIP arrives, either rising and hiding itself or staying until
 * its close button is pressed. InitChild collects the parts and registers the listener, and OnTip
 * reads the text, close flag and parent from the message. Hide undoes what OnTip changed, so the
 * next tip starts from the default mode and layer.
 */
#include "ui/TipView.h"

#include "core/MessageManager.h"
#include "platform/tween/Tweens.h"
#include "ui/CanvasGroupUtil.h"
#include "ui/ExtendUtil.h"
#include "ui/UILayerMgr.h"
#include "ui/UIManager.h"
#include "ui/UiSpace.h"

namespace game {

void TipView::InitChild() {
  if (UiUtilData* label = Util()->Get("msgBg/TipText")) _warnningTex = label->Text;
  if (UiUtilData* bg = Util()->Get("msgBg")) _msgBg = bg->Img;
  if (UiUtilData* close = Util()->Get("Close")) {
    _closeBtn = close->Btn;
    _closeBtnImg = close->Img;
    ExtendUtil::ButtonAction(close->Go.get(), UIAction::Bind<&TipView::Close>(this));
  }
  MessageManager::Inst()->AddListener(EventMsgID::EVENT_GAME_TIP,
                                      MsgCallback::Bind<&TipView::OnTip>(this));
}

void TipView::ShowCloseButton(bool on) {
  // A hidden button is only made transparent, so its raycast and interaction are switched off too,
  // or it would still take clicks.
  UIUtils::ChangeColorAlaph(_closeBtnImg.get(), on ? 1.f : 0.f);
  if (_closeBtnImg) _closeBtnImg->raycastTarget = on;
  if (_closeBtn) _closeBtn->SetInteractable(on);
}

void TipView::OnTip(const MsgArgs& args) {
  if (_msgBg) _msgBg->transform()->SetLocalRotation(platform::Quaternion::identity());
  ShowCloseButton(false);
  // The flag and parent are read only from a message of exactly three entries; with any other
  // count they are ignored.
  if (args.size() == 3) {
    // A close flag that is there (and not false) keeps the tip until it is closed.
    const std::any& flag = args[1];
    // Any value other than a bool false counts as a request, even an int 0.
    bool closeAsked =
        flag.has_value() && !(flag.type() == typeid(bool) && !std::any_cast<bool>(flag));
    if (closeAsked) {
      isAnimation = false;
      ShowCloseButton(true);
    }
    platform::Transform* parent = nullptr;
    if (auto t = TryArgAs<platform::Transform*>(args, 2))
      parent = *t;
    else if (auto g = TryArgAs<platform::GameObject*>(args, 2); g && *g)
      parent = (*g)->transform();
    // The view may be moved under the caller's node here; Hide puts it back on its own layer.
    if (parent) transform()->SetParent(parent, false);
  }
  // A missing or non-string text clears the label, so the previous tip's text does not linger.
  if (_warnningTex) _warnningTex->SetText(TryArgAs<std::string>(args, 0).value_or(""));
  if (isAnimation && _msgBg) {
    platform::Transform* bg = _msgBg->transform();
    platform::Ref<TipView> self(this);
    platform::Tweens::DOMove(bg, bg->position() + platform::Vector3{0, UiSpace::Unit(), 0}, 2.5f)
        .OnComplete([self] {
          if (!self) return;
          UIManager::Inst()->HideTipView(UIPath::TIPVIEW);
          if (self->_msgBg) {
            // The rise starts from wherever the background is, so it must return to the origin or
            // each tip would begin one unit higher.
            self->_msgBg->transform()->SetPosition(UiSpace::Origin());
            UIUtils::ChangeColorAlaph(self->_msgBg.get(), 1);
          }
        });
  }
  if (auto* rt = dynamic_cast<platform::RectTransform*>(transform())) {
    rt->SetSizeDelta({0, 0});
    rt->SetAnchoredPosition({0, 0});
  }
}

void TipView::Close() {
  UIManager::Inst()->HideTipView(UIPath::TIPVIEW);
}

void TipView::Hide() {
  ViewBase::Hide();
  // OnTip only ever turns this off, so it is restored here for the next tip.
  isAnimation = true;
  UILayerMgr::Inst()->SetParent(UIPath::TIPVIEW, transform());
}

}  // namespace game
