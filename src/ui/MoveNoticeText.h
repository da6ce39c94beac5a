// A one-line notice that scrolls right to left across its parent and re-enters from the
// right edge once it has left on the left, moved by `Speed` on every fixed step.
//   { "type": "MoveNoticeText", "NoticeText": "Text", "Speed": [2, 0, 0] }
#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/ui/NodeRef.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace game {

class MoveNoticeText : public platform::Component {
 public:
  MoveNoticeText() = default;
  MoveNoticeText(const MoveNoticeText&) = default;

  platform::Vector3 Speed{2, 0, 0};  // distance per fixed step

  // The label; the label on this node when none was set.
  platform::Text* NoticeText() const;
  void SetNoticeText(platform::Text* text) { _noticeText.Set(gameObject(), text); }
  void SetNoticeTextPath(std::string path) { _noticeText.SetPath(std::move(path)); }

  // Shows `text` and scrolls it from where the label is.
  void RegisterBroadcast(const std::string& text);

  float MoveEndPoint() const { return _MoveEndPoint; }
  platform::Vector2 MoveStartPoint() const { return _MoveStartPoint; }

 protected:
  void FixedUpdate() override;

 private:
  platform::NodeRef<platform::Text> _noticeText;
  platform::Ref<platform::RectTransform> _rect;
  float _MoveEndPoint = 0;
  platform::Vector2 _MoveStartPoint{};
  float _ParentWidth = 0;
  float _SelfWidth = 0;
};

}  // namespace game
