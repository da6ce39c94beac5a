// One floating tip ("Prefabs/msgBg"): it shows its text at the UI origin, rises one UI unit
// while `fadeTime` passes, then turns transparent and hands itself back.
#pragma once

#include <functional>
#include <string>

#include "platform/engine/Component.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"

namespace game {

class TipMsgItem : public platform::Component {
 public:
  TipMsgItem() { SetReceivesFrameHooks(false); }
  TipMsgItem(const TipMsgItem& o) : platform::Component(o), fadeTime(o.fadeTime) {}

  float fadeTime = 2.5f;

  // Shows `text`; `done` runs when the tip has risen and turned transparent.
  void SetMsg(const std::string& text, std::function<void()> done);

  platform::Text* tipTex() const { return _tipTex.get(); }
  platform::CanvasGroup* group() const { return _group.get(); }

 protected:
  void Awake() override { FindParts(); }

 private:
  void FindParts();
  platform::Ref<platform::Text> _tipTex;  // the label of the child "TipText"
  platform::Ref<platform::CanvasGroup> _group;
};

}  // namespace game
