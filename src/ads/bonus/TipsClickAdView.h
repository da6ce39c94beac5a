// "UI/TIP_UP_UI/TipsClickAdView": the server's message after a video reward (its
// `popUpContent`), opened with EVENT_Tips and the text map by the reward popup and the daily
// reward view. The map's "title", "content" and "button" fill the popup; "isExit" 1 makes it
// blocking — the view manager is switched off and the button quits the game. Otherwise the
// button closes the popup and marks the reward as seen (`Global::sss`), which lets a waiting
// extra-reward chain go on.
#pragma once

#include <cstdint>
#include <string>

#include "core/MessageSystem.h"
#include "platform/engine/Object.h"
#include "platform/ui/Text.h"
#include "ui/ControllerBase.h"
#include "ui/ViewBase.h"

namespace game {

class TipsClickAdView final : public ViewBase {
 public:
  static constexpr const char* kDefaultButton = "确定";

  TipsClickAdView() = default;
  TipsClickAdView(const TipsClickAdView& o) : ViewBase(o) {}

  // [TextMap<std::string>]: keys "title", "content", "button", "isExit".
  void ShowTips(const MsgArgs& args);
  // "bg/rightBtn".
  void RightBtn();

  // "isExit" of the last message as an integer (0 when missing or not a number).
  int32_t isExit = 0;
  platform::Ref<platform::Text> title, content, btnTex;

 protected:
  void InitChild() override;
  void OnDestroy() override;
};

class TipsClickAdViewController final : public ControllerBase {
 public:
  TipsClickAdViewController() = default;
  TipsClickAdViewController(const TipsClickAdViewController& o) : ControllerBase(o) {}

 protected:
  void InitChild() override {}
};

// "isExit" read as a decimal integer (an optional '-', nothing around it); 0 for anything else.
int32_t ParseIsExit(const std::string& text);

}  // namespace game
