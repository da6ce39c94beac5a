// The guide's step counter and tips (a scene singleton on the guide object): the guide button
// (child "GuideBtn") performs the current step when tapped, the tip text (its child "tipmsg")
// shows what to do, placed around the button as the tip's description says
// ("text_position"). It owns the step registry and reads the tip table "Data/GuideMsg".
//
//   EVENT_GUIDE_FRESHTIPMSG [description]   shows a tip
//   EVENT_GUIDE_FRESHTIPTEXT [0 | 1]        hides or shows the tip, makes the button tappable
#pragma once

#include <memory>
#include <string>

#include "core/MessageSystem.h"
#include "core/Singleton.h"
#include "guide/GuideCenter.h"
#include "guide/GuideTypes.h"
#include "platform/engine/Object.h"

namespace platform {
class Button;
class Image;
class Text;
}  // namespace platform

namespace game {

class GuideView final : public MonoSingleton<GuideView> {
 public:
  GuideView() = default;
  GuideView(const GuideView& o) : MonoSingleton<GuideView>(o) {}

  // Finds the parts, makes the registry (with its scripts unless told otherwise), reads the
  // tip table, wires the button and listens to the two tip messages. Once.
  void Setup(bool withScripts = true);
  // One tap on the guide button: performs the current step.
  void GuideFun();
  // Runs the current step; the special case of a new player without a free red envelope
  // included. Answers the handler's result.
  bool RefreshTipsMsg();
  // Shows a tip description ("text_position"); an empty one is ignored.
  void ShowTip(const std::string& description);
  // Tip opacity 0 or 1; the guide button becomes tappable again.
  void SetTipVisible(int visible);

  void FreshTipMsg(const MsgArgs& args);
  void FreshTipText(const MsgArgs& args);

  GuideCenter* guideCenter() const { return guideCenter_.get(); }
  platform::Button* guideBtn() const { return guideBtn_.get(); }
  platform::Text* tipMsg() const { return tipMsg_.get(); }

  int index = 0;
  bool isNext = false;

 protected:
  void OnDestroy() override;
  // Keeps the placed tip clear of the hole and inside the screen as the button moves.
  void LateUpdate() override;

 private:
  void PlaceTip();

  platform::Ref<platform::Button> guideBtn_;
  platform::Ref<platform::Image> guideImg_;
  platform::Ref<platform::Text> tipMsg_;
  std::unique_ptr<GuideCenter> guideCenter_;
  bool setUp_ = false;
  int tipPosition_ = -1;  // the description's position around the button; -1: none given
};

}  // namespace game
