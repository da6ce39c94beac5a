// One prize row of the treasure-bowl list: the prize's picture, title, amount, pieces and the
// days left.
#pragma once

#include <string>

#include "features/chips/ChipItemDataMgr.h"
#include "platform/engine/Component.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace game {

class ChipViewController;

class ChipItem : public platform::Component {
 public:
  ChipItem() { SetReceivesFrameHooks(false); }
  ChipItem(const ChipItem& o) : platform::Component(o) { SetReceivesFrameHooks(false); }

  void Init(ChipViewController* controller);
  void SetItemData(const ChipData& data, int index);
  void UpdateTime(const std::string& days);
  void updateIcon();
  void SetIcon(const ChipPicture& picture);

  platform::Ref<platform::Text> timeDays, timeHours, itemDes, chipSliderProgressTex, testTex,
      moneyTex;
  platform::Ref<platform::Slider> chipProgress;
  platform::Ref<platform::RawImage> icon;
  platform::Ref<platform::GameObject> chip, update;
  ChipData _chipData;
};

}  // namespace game
