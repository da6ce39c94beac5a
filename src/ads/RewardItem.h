// One currency tile of the reward popup (experience, diamonds, red envelopes, chips, the
// treasure-bowl goal) and the stack that lays out the tiles to show: one tile at 1.5 times its
// native size, two at 1.1 times, three or more at 0.7 times.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace game {

class RewardItem {
 public:
  float oneItemSizeF = 1.5f;
  float twoItemSizeF = 1.1f;
  float threeItemSizeF = 0.7f;
  platform::Vector2 oneItemSizeV, twoItemSizeV, threeItemSizeV;
  platform::Ref<platform::Image> icon;
  platform::Ref<platform::Text> numTex;
  platform::Ref<platform::RectTransform> rectTransform;
  platform::Vector2 size;
  std::string url;

  explicit RewardItem(platform::GameObject* node) : node_(node) {}

  // Adds the tile to the list, finds its parts, sizes it natively and hides it.
  void Init(std::vector<RewardItem*>& items);
  void Show();
  // Hides the tile and gives it back its native size.
  void Hide();
  void RefreshData(int value);
  platform::RectTransform* GetRect() const { return rectTransform.get(); }
  bool shown() const;
  platform::GameObject* node() const { return node_.get(); }

 private:
  platform::Ref<platform::GameObject> node_;
};

class RewardItemMgr {
 public:
  std::vector<RewardItem*> rewardItemsStack;

  // A tile already on the stack is not put twice.
  void AddItemData(RewardItem* item);
  // Sizes every stacked tile by the count (from the top tile's sizes), shows it and empties
  // the stack.
  void Show();
};

}  // namespace game
