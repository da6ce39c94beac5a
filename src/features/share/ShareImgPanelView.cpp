/*
 * Fills a share card from an event and saves what the screen shows of it as a PNG. InitShareImg
 * sets the pictures and the name, then starts a coroutine that waits for the end of the frame
 * before CaptureCard measures the panel, reads those pixels and writes the file. ScreenRegionOf
 * does the measuring by projecting the panel's corners to the screen. The capture handle is kept
 * between openings so that a newer one can replace a capture still waiting.
 */
#include "features/share/ShareImgPanelView.h"

#include <algorithm>
#include <cmath>

#include "core/MessageManager.h"
#include "net/WXLogin.h"
#include "platform/engine/Application.h"
#include "platform/engine/Log.h"
#include "platform/engine/ScreenCapture.h"
#include "platform/image/Png.h"
#include "platform/render/RawTextures.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransformUtility.h"
#include "ui/UILayer.h"
#include "ui/UIManager.h"

namespace game {

void ShareImgPanelView::InitChild() {
  platform::GameObject* root = gameObject();
  ewmRawImg =
      root->RequireChildComponent<platform::RawImage>("GameObject/Panel/ErWeiMa/ErWeiMaImg");
  headRawImg =
      root->RequireChildComponent<platform::RawImage>("GameObject/Panel/iconbg (1)/icon/HeadImg");
  texName = root->RequireChildComponent<platform::Text>("GameObject/Panel/NickName");
  sharePanel = root->RequireChildComponent<platform::RectTransform>("GameObject/Panel");

  if (UiUtilData* close = Util()->Get("Close"))
    close->AddButtonClick(platform::Delegate<void()>::Bind<&ShareImgPanelView::Close>(this));
  if (UiUtilData* friendBtn = Util()->Get("GameObject/Panel (1)/ShareHybtn"))
    friendBtn->AddButtonClick([] { WXLogin::Inst()->OnClickShareHY(); });
  if (UiUtilData* momentsBtn = Util()->Get("GameObject/Panel (1)/SharePyqbtn"))
    momentsBtn->AddButtonClick([] { WXLogin::Inst()->OnClickSharePYQ(); });

  MessageManager::Inst()->AddListener(EventMsgID::EVENT_GAME_InitShareImg,
                                      MsgCallback::Bind<&ShareImgPanelView::InitShareImg>(this));
}

void ShareImgPanelView::OnDestroy() {
  MessageManager::Inst()->RemoveListener(EventMsgID::EVENT_GAME_InitShareImg,
                                         MsgCallback::Bind<&ShareImgPanelView::InitShareImg>(this));
  // Clearing both pictures drops this view's hold on the shared textures.
  if (headRawImg) headRawImg->SetPicture({});
  if (ewmRawImg) ewmRawImg->SetPicture({});
}

void ShareImgPanelView::InitShareImg(const MsgArgs& args) {
  using TexturePtr = std::shared_ptr<platform::Texture2D>;
  // A null pointer here means the argument could not be had; it is treated like an empty texture,
  // so that picture is switched off rather than left showing the previous card's.
  const TexturePtr* head = ArgPtr<TexturePtr>(args, 0);
  const TexturePtr* ewm = ArgPtr<TexturePtr>(args, 1);
  ShowTexture(headRawImg.get(), head ? *head : nullptr);
  ShowTexture(ewmRawImg.get(), ewm ? *ewm : nullptr);
  if (texName) {
    const std::string* name = ArgPtr<std::string>(args, 2);
    // Without a name the text is emptied, so no nickname from an earlier opening remains on the
    // card.
    texName->SetText(name ? *name : std::string());
  }
  // One capture per opening: a second opening within the frame captures once, with its data.
  if (capture_ && !capture_.IsDone()) StopCoroutine(capture_);
  capture_ = StartCoroutine(CaptureAtEndOfFrame());
}

void ShareImgPanelView::ShowTexture(platform::RawImage* image,
                                    std::shared_ptr<platform::Texture2D> texture) {
  if (!image) return;
  // The texture is moved away here, so the next step asks the image itself whether it now has a
  // picture.
  image->SetPicture(platform::render::RawTextures::Picture(std::move(texture)));
  // Without a picture the frame's own default shows through.
  image->SetEnabled(static_cast<bool>(image->picture()));
}

platform::Routine ShareImgPanelView::CaptureAtEndOfFrame() {
  // The pictures and name set during this frame must be drawn before the screen is read; reading
  // at once would capture the screen without them.
  co_await platform::EndOfFrame{};
  CaptureCard();
}

void ShareImgPanelView::CaptureCard() {
  if (!sharePanel) return;
  // Measured after the wait, so the region matches the layout that is on screen when the pixels
  // are read.
  const ScreenRegion region = ScreenRegionOf(sharePanel.get());
  std::unique_ptr<platform::Texture2D> picture =
      platform::ScreenCapture::Read(region.x, region.y, region.width, region.height);
  // Returning here writes nothing, so a file saved by an earlier capture stays as it was.
  if (!picture) {
    platform::Debug::LogWarning("share card not captured: no picture of the screen");
    return;
  }
  // The file name begins with its own slash, so it is appended directly to the folder. Each
  // capture uses the same name and replaces the last one.
  platform::WritePng(platform::Application::persistentDataPath() + kSavedScreenFile, *picture);
}

ScreenRegion ShareImgPanelView::ScreenRegionOf(const platform::RectTransform* rect) {
  // No rect gives an empty region, with all four values 0.
  if (!rect) return {};
  // The layout as it stands now, even for a card opened after this frame's layout pass.
  platform::Canvas::ForceUpdateCanvases();
  // Brings the transforms up to date before the corners are read. The cast is needed because this
  // call takes a non-const rect while callers pass a const one.
  platform::RectTransform::UpdateChain(const_cast<platform::RectTransform*>(rect));
  platform::Vector3 corners[4];
  rect->GetWorldCorners(corners);
  const platform::Camera* cam = platform::RectTransformUtility::EventCameraOf(rect->gameObject());
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  // Builds the box that encloses all four corners, whatever their order or rotation. The first
  // corner seeds both ends; starting from the zeros instead would stretch the box to the screen's
  // origin.
  for (int i = 0; i < 4; ++i) {
    const platform::Vector2 p = platform::RectTransformUtility::WorldToScreenPoint(cam, corners[i]);
    x0 = i == 0 ? p.x : std::min(x0, p.x);
    y0 = i == 0 ? p.y : std::min(y0, p.y);
    x1 = i == 0 ? p.x : std::max(x1, p.x);
    y1 = i == 0 ? p.y : std::max(y1, p.y);
  }
  const int left = static_cast<int>(std::lround(x0));
  const int bottom = static_cast<int>(std::lround(y0));
  // Each edge is rounded first and the size taken from the rounded edges, so the right and top
  // edges land on their nearest pixel. For x from 10.4 to 20.6, left is 10 and width 21 - 10 = 11,
  // whereas rounding the width 10.2 by itself would give 10.
  return {left, bottom, static_cast<int>(std::lround(x1)) - left,
          static_cast<int>(std::lround(y1)) - bottom};
}

void ShareImgPanelView::Close() {
  UIManager::Inst()->HideView(UIPath::SHAREIMGPANELVIEW);
}

}  // namespace game
