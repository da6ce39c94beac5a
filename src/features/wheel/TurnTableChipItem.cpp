/*
 * Loads one prize picture and swaps the waiting node for the finished one. LoadImg resets the item
 * and asks ChipItemDataMgr for the sprite, whose callback ends in SetImage; `id_` ties a reply to
 * the latest request, and InitImg tells the owner whether a picture is in place.
 */
#include "features/wheel/TurnTableChipItem.h"

#include "platform/ui/RectTransform.h"
#include "session/Utils.h"

namespace game {

void TurnTableChipItem::Init() {
  image = platform::Ref<platform::Image>(gameObject()->GetComponent<platform::Image>());
  updateImg = platform::Ref<platform::GameObject>(gameObject()->FindChild("update"));
  spImg = platform::Ref<platform::GameObject>(gameObject()->FindChild("sp"));
}

void TurnTableChipItem::LoadImg(int, float width, int32_t id, const std::string& url) {
  // Set before the request, because the callback compares against it.
  id_ = id;
  InitImg = false;
  if (image) image->SetPicture({});
  if (spImg) spImg->SetActive(false);
  if (updateImg) updateImg->SetActive(true);
  platform::Ref<TurnTableChipItem> self(this);
  ChipItemDataMgr::Inst().GetChipSprite(
      id,
      [self, id, width](const ChipPicture& picture) {
        // The item may have been given another prize meanwhile.
        if (self && self->id_ == id) self->SetImage(picture, width);
      },
      url, nullptr);
}

void TurnTableChipItem::SetImage(const ChipPicture& picture, float width) {
  if (!image) return;
  Fram::Utils::ShowPicture(image.get(), picture.sprite);
  image->SetNativeSize();
  if (auto* rect = image->rectTransform()) {
    const platform::Vector2 native = rect->sizeDelta();
    // Scales the height by the same factor as the width: a 200 by 100 picture at width 154 becomes
    // 154 by 77. A native width of 0 skips this and avoids the division.
    if (native.x > 0) rect->SetSizeDelta({width, width / native.x * native.y});
  }
  if (updateImg) updateImg->SetActive(false);
  if (spImg) spImg->SetActive(true);
  InitImg = true;
}

}  // namespace game
