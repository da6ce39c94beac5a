// The share card "UI/MIDDLE_UI/ShareImgPanelView": the player's WeChat head image, nickname and
// the QR code of the share address on a card, with buttons that share it to a friend or to the
// moments. Each opening (EVENT_GAME_InitShareImg) fills the card and, at the end of that frame,
// captures the card's screen region as "/onMobileSavedScreen.png" in the persistent data folder:
// the picture the WeChat share sends.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/MessageSystem.h"
#include "platform/engine/Math.h"
#include "platform/engine/Routine.h"
#include "platform/image/Texture2D.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/ControllerBase.h"
#include "ui/ViewBase.h"

namespace game {

// A rectangle of the screen in whole pixels, its lower-left corner (x, y) counted up from the
// bottom edge.
struct ScreenRegion {
  int x = 0, y = 0, width = 0, height = 0;
  bool operator==(const ScreenRegion&) const = default;
};

class ShareImgPanelView final : public ViewBase {
 public:
  static constexpr const char* kSavedScreenFile = "/onMobileSavedScreen.png";

  ShareImgPanelView() = default;
  ShareImgPanelView(const ShareImgPanelView& o) : ViewBase(o) {}

  // [head image, QR image, nickname]; an image that is none leaves its picture empty.
  void InitShareImg(const MsgArgs& args);
  void Close();

  // Where a rect is drawn on the screen, through its canvas.
  static ScreenRegion ScreenRegionOf(const platform::RectTransform* rect);

  platform::Ref<platform::RawImage> ewmRawImg;        // the QR code
  platform::Ref<platform::RawImage> headRawImg;       // the head image
  platform::Ref<platform::Text> texName;              // the nickname
  platform::Ref<platform::RectTransform> sharePanel;  // the captured card

 protected:
  void InitChild() override;
  void OnDestroy() override;

 private:
  platform::Routine CaptureAtEndOfFrame();
  void CaptureCard();
  // Shows the texture on the picture (none: the picture is switched off); the one it showed
  // before is let go.
  static void ShowTexture(platform::RawImage* image, std::shared_ptr<platform::Texture2D> texture);

  platform::RoutineHandle capture_;
};

class ShareImgPanelViewController final : public ControllerBase {
 public:
  ShareImgPanelViewController() = default;
  ShareImgPanelViewController(const ShareImgPanelViewController& o) : ControllerBase(o) {}

 protected:
  void InitChild() override {}
};

}  // namespace game
