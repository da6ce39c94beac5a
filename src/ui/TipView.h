// The tip view "UI/TIP_UI/TipView": a text on the panel "msgBg" that rises and closes the view
// by itself, or, opened with a close flag, stays until its "Close" button is pressed. It
// listens to EVENT_GAME_TIP with [text] or [text, show-close flag, parent node]. (The game's
// own tips go through GameViewTool::ShowTip; this view is kept for callers that want one.)
#pragma once

#include "core/MessageSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "ui/ControllerBase.h"
#include "ui/ViewBase.h"

namespace game {

class TipView : public ViewBase {
 public:
  platform::Text* warnningTex() const { return _warnningTex.get(); }
  platform::Image* msgBg() const { return _msgBg.get(); }
  platform::Button* closeBtn() const { return _closeBtn.get(); }
  platform::Image* closeBtnImg() const { return _closeBtnImg.get(); }
  bool isAnimation = true;

  // Closes as every view does, then forgets the close flag and goes back under its layer.
  void Hide() override;

  void OnTip(const MsgArgs& args);

 protected:
  void InitChild() override;

 private:
  void ShowCloseButton(bool on);
  void Close();

  platform::Ref<platform::Text> _warnningTex;
  platform::Ref<platform::Image> _msgBg;
  platform::Ref<platform::Button> _closeBtn;
  platform::Ref<platform::Image> _closeBtnImg;
};

class TipViewController : public ControllerBase {
 protected:
  void InitChild() override {}
};

}  // namespace game
