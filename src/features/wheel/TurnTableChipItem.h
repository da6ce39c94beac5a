// One prize picture on the chip wheel (the node "chip{n}" of its rotating node): the loading
// clock turns until the prize's picture is in the treasure bowl's picture cache, then the
// picture shows at the wheel's chip width with its sparkle.
#pragma once

#include <cstdint>

#include "features/chips/ChipItemDataMgr.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"

namespace game {

class TurnTableChipItem : public platform::Component {
 public:
  TurnTableChipItem() { SetReceivesFrameHooks(false); }
  TurnTableChipItem(const TurnTableChipItem& o) : platform::Component(o) {
    SetReceivesFrameHooks(false);
  }

  // Finds the image and its "update" (clock) and "sp" (sparkle) children.
  void Init();
  // Clears the picture and shows the clock, then asks the picture cache for the prize `id`
  // (fetched from `url` when it is not there yet).
  void LoadImg(int index, float width, int32_t id, const std::string& url);
  // The picture at `width`, keeping its proportions; the clock gives way to the sparkle.
  void SetImage(const ChipPicture& picture, float width);

  int32_t loadedId() const { return id_; }

  platform::Ref<platform::Image> image;
  platform::Ref<platform::GameObject> updateImg, spImg;
  bool InitImg = false;

 private:
  int32_t id_ = 0;
};

}  // namespace game
