/*
 * Sizes and shows the reward popup's tiles. Init records a tile's native size and the three scaled
 * ones; RewardItemMgr collects tiles and, on Show, picks one scale for all by their number. The
 * lists hold plain pointers, so the tiles must outlive them.
 */
#include "ads/RewardItem.h"

#include <algorithm>

#include "platform/engine/GameObject.h"

namespace game {

void RewardItem::Init(std::vector<RewardItem*>& items) {
  items.push_back(this);
  if (!node_) return;
  icon = node_->GetComponent<platform::Image>();
  rectTransform = platform::EnsureRectTransform(*node_);
  numTex = node_->FindChildComponent<platform::Text>("num");
  // The native size has to be applied before sizeDelta is read, and size must be known before Hide
  // writes it back.
  if (icon) icon->SetNativeSize();
  size = rectTransform->sizeDelta();
  oneItemSizeV = size * oneItemSizeF;
  twoItemSizeV = size * twoItemSizeF;
  threeItemSizeV = size * threeItemSizeF;
  Hide();
}

void RewardItem::Show() {
  if (node_) node_->SetActive(true);
}

void RewardItem::Hide() {
  if (!node_) return;
  if (rectTransform) rectTransform->SetSizeDelta(size);
  node_->SetActive(false);
}

void RewardItem::RefreshData(int value) {
  if (numTex) numTex->SetText(std::to_string(value));
}

bool RewardItem::shown() const {
  return node_ && node_->activeSelf();
}

void RewardItemMgr::AddItemData(RewardItem* item) {
  if (std::find(rewardItemsStack.begin(), rewardItemsStack.end(), item) == rewardItemsStack.end())
    rewardItemsStack.push_back(item);
}

void RewardItemMgr::Show() {
  if (rewardItemsStack.empty()) return;
  const size_t n = rewardItemsStack.size();
  const RewardItem* top = rewardItemsStack.back();
  // Chosen before the loop empties the stack. With two tiles and a top tile of 100 by 100, both
  // become 110 by 110.
  const platform::Vector2 sized = n == 1   ? top->oneItemSizeV
                                  : n == 2 ? top->twoItemSizeV
                                           : top->threeItemSizeV;
  while (!rewardItemsStack.empty()) {
    RewardItem* item = rewardItemsStack.back();
    rewardItemsStack.pop_back();
    if (item->rectTransform) item->rectTransform->SetSizeDelta(sized);
    item->Show();
  }
}

}  // namespace game
