/*
 * Measures a label against its parent in RegisterBroadcast, then moves it on each fixed step and
 * puts it back at the start once it passes the end point.
 */
#include "ui/MoveNoticeText.h"

#include "platform/engine/GameObject.h"

namespace game {

platform::Text* MoveNoticeText::NoticeText() const {
  if (platform::Text* t = _noticeText.Get(gameObject())) return t;
  return gameObject() ? gameObject()->GetComponent<platform::Text>() : nullptr;
}

void MoveNoticeText::RegisterBroadcast(const std::string& text) {
  platform::Text* label = NoticeText();
  if (!label) return;
  label->SetText(text);
  _rect = label->rectTransform();
  if (!_rect) return;
  auto* parent = dynamic_cast<platform::RectTransform*>(_rect->parent());
  _ParentWidth = parent ? parent->rect().width : 0;
  _SelfWidth = label->preferredWidth();
  _rect->SetPivot({0, 0.5f});
  // The pivot is on the text's left edge, so x tracks that edge. With a parent 600 wide and a text
  // 200 wide, it starts at 300 and wraps at -500, when the text's right edge reaches -300.
  _MoveEndPoint = -0.5f * _ParentWidth - _SelfWidth;
  _MoveStartPoint = {0.5f * _ParentWidth, 0};
}

void MoveNoticeText::FixedUpdate() {
  // _rect is empty until a notice is registered, so nothing moves before that.
  if (!_rect || !_rect->gameObject()->activeInHierarchy()) return;
  _rect->SetLocalPosition(_rect->localPosition() - Speed);
  if (_rect->localPosition().x <= _MoveEndPoint) _rect->SetAnchoredPosition(_MoveStartPoint);
}

}  // namespace game
