/*
 * Fills the row slots of a page from the sorted withdrawal records. The page component collects
 * its children as slots once, then SetPage maps a page number to record positions and passes each
 * record to its row. A row writes its sentence at once, while the head image arrives later through
 * a callback.
 */
#include "features/records/FullServiceRecordItem.h"

#include "platform/engine/GameObject.h"
#include "session/Utils.h"
#include "ui/ExtendUtil.h"

namespace game {

namespace {

// Replaces the first occurrence only; text without the placeholder comes back unchanged.
std::string Replace(std::string text, std::string_view placeholder, const std::string& value) {
  if (size_t at = text.find(placeholder); at != std::string::npos)
    text.replace(at, placeholder.size(), value);
  return text;
}

}  // namespace

void FullServiceRecordItem::Init() {
  icon = gameObject()->FindChildComponent<platform::RawImage>("iconbg/icon/headIcon");
  timeTex = gameObject()->FindChildComponent<platform::Text>("time");
  nameTex = gameObject()->FindChildComponent<platform::Text>("name");
  IDTex = gameObject()->FindChildComponent<platform::Text>("ID");
}

void FullServiceRecordItem::SetData(const FullServiceRecordData& data, int slot) {
  std::string text = "{0}在{1}成功<color=#FF0000>提现{2}元</color>";
  text = Replace(std::move(text), "{0}", data.nickName);
  text = Replace(std::move(text), "{1}", data.time_);
  text = Replace(std::move(text), "{2}", ExtendUtil::ToMoney(data.amount, false, 100));
  if (timeTex) timeTex->SetText(text);
  if (nameTex) nameTex->SetText("");
  if (IDTex) IDTex->SetText(std::to_string(slot));
  headurl = data.url;
  if (!icon) return;
  // Clears the previous player's picture first, since the slot is reused and loading takes time.
  // With no address the row stays without a picture.
  icon->SetPicture({});
  if (headurl.empty()) return;
  // The row may show another player by the time the picture arrives: it then shows only the
  // picture of the player it shows.
  platform::Ref<FullServiceRecordItem> self(this);
  std::string url = headurl;
  Fram::Utils::LoadLocalImage(url, nullptr, [self, url](const Sprite& sprite) {
    if (self && self->headurl == url && self->icon)
      Fram::Utils::ShowPicture(self->icon.get(), sprite);
  });
}

void FullServiceRecordItemParent::Init() {
  mItemList.clear();
  mItemDataList.clear();
  for (auto& child : gameObject()->children()) {
    auto* row = child->GetOrAddComponent<FullServiceRecordItem>();
    row->Init();
    // Both lists grow together, so one index means the same slot in each; SetPage relies on that.
    mItemList.emplace_back(row);
    mItemDataList.emplace_back(child.get());
  }
}

void FullServiceRecordItemParent::SetPage(FullServiceRecordDataMgr& mgr, int page) {
  const int n = static_cast<int>(mItemDataList.size());
  for (int slot = 0; slot < n; ++slot) {
    platform::GameObject* node = mItemDataList[static_cast<size_t>(slot)].get();
    FullServiceRecordItem* row = mItemList[static_cast<size_t>(slot)].get();
    if (!node || !row) continue;
    // With 6 slots, slot 1 of page 2 shows record 2 × 6 + 1 = 13. Past the last record the result
    // is null and the slot is hidden.
    FullServiceRecordData* data = mgr.GetItemData(page * n + slot);
    node->SetActive(data != nullptr);
    if (!data) continue;
    // Only rows that have been shown get a slot here, and the link is not cleared when the slot
    // later shows another record.
    data->itemData = platform::Ref<platform::GameObject>(node);
    row->SetData(*data, slot);
  }
}

}  // namespace game
