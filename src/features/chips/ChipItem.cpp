/*
 * Fills one list row from a ChipData and swaps its loading marker for the prize picture.
 * SetItemData writes the texts and the bar, then calls updateIcon, which asks ChipItemDataMgr for
 * the picture; SetIcon shows it once it is there. The id in _chipData ties these steps together,
 * so it must be set before updateIcon runs. Init has to come first, as it finds the widgets the
 * others write to.
 */
#include "features/chips/ChipItem.h"

#include "features/chips/ChipRowParts.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "session/Utils.h"

namespace game {

void ChipItem::Init(ChipViewController*) {
  platform::GameObject* root = gameObject();
  timeDays = root->FindChildComponent<platform::Text>("right/timeDays");
  timeHours = root->FindChildComponent<platform::Text>("right/timeHours/time");
  itemDes = root->FindChildComponent<platform::Text>("right/des");
  chipSliderProgressTex =
      root->FindChildComponent<platform::Text>("right/SliderNum/sliderProgressNum");
  testTex = root->FindChildComponent<platform::Text>("left/bg/Text");
  moneyTex = root->FindChildComponent<platform::Text>("left/bg/MoneyBg/money");
  chipProgress = root->FindChildComponent<platform::Slider>("right/SliderNum");
  icon = root->FindChildComponent<platform::RawImage>("left/bg/icon");
  chip = platform::Ref<platform::GameObject>(root->FindChild("left/bg/chip"));
  update = platform::Ref<platform::GameObject>(root->FindChild("left/bg/update"));
}

void ChipItem::updateIcon() {
  if (icon) icon->gameObject()->SetActive(false);
  chip_rows::SetActive(chip.get(), false);
  chip_rows::SetActive(update.get(), true);
  // A hidden row stops here with its marker on and requests no picture until updateIcon runs again
  // while it is active.
  if (!gameObject()->activeInHierarchy()) return;
  platform::Ref<ChipItem> self(this);
  const int32_t id = _chipData.id;
  ChipItemDataMgr::Inst().GetChipSprite(
      id,
      [self, id](const ChipPicture& picture) {
        // A row reused for another prize meanwhile keeps its own picture.
        if (self && self->_chipData.id == id) self->SetIcon(picture);
      },
      // The callback shows the picture: a row reused for another prize meanwhile must not
      // get this one.
      _chipData.url, nullptr);
}

void ChipItem::SetIcon(const ChipPicture& picture) {
  if (!icon) return;
  Fram::Utils::ShowPicture(icon.get(), picture.sprite);
  // Anchors at opposite corners with a zero size delta make the picture fill its parent, whatever
  // its own size.
  if (auto* rect = icon->gameObject()->GetComponent<platform::RectTransform>()) {
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({1, 1});
    rect->SetPivot({0.5f, 0.5f});
    rect->SetAnchoredPosition({0, 0});
    rect->SetSizeDelta({0, 0});
  }
  chip_rows::SetActive(update.get(), false);
  icon->gameObject()->SetActive(true);
  chip_rows::SetActive(chip.get(), true);
}

void ChipItem::SetItemData(const ChipData& data, int) {
  _chipData = data;
  // Each filled row moves to the end, so rows filled in order also stand in that order.
  transform()->SetAsLastSibling();
  if (timeDays) timeDays->SetText(data.title);
  if (testTex) testTex->SetText(std::to_string(data.id));
  if (itemDes) itemDes->SetText(data.content);
  if (moneyTex) moneyTex->SetText(std::to_string(data.amount) + "\n 元");
  // The cast comes before the division: 3 of 12 pieces gives 0.25, not 0. A maximum of zero or
  // less gives an empty bar.
  if (chipProgress)
    chipProgress->SetValue(data.piecesMax > 0 ? static_cast<float>(data.pieces) / data.piecesMax
                                              : 0.0f);
  if (chipSliderProgressTex)
    chipSliderProgressTex->SetText(std::to_string(data.pieces) + "/" +
                                   std::to_string(data.piecesMax));
  updateIcon();
}

void ChipItem::UpdateTime(const std::string& days) {
  if (timeHours && gameObject()->activeInHierarchy()) timeHours->SetText(" " + days);
}

}  // namespace game
