// One page of the all-players withdrawal record and its rows: a page object ("Items") holds a
// fixed number of row slots, each showing one withdrawal with the player's head image.
#pragma once

#include <string>
#include <vector>

#include "features/records/FullServiceRecordData.h"
#include "platform/engine/Component.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace game {

class FullServiceRecordItem : public platform::Component {
 public:
  FullServiceRecordItem() { SetReceivesFrameHooks(false); }
  FullServiceRecordItem(const FullServiceRecordItem& o) : platform::Component(o) {
    SetReceivesFrameHooks(false);
  }

  // Finds the row's parts; once per row object.
  void Init();
  // Shows `data` in slot `slot` of its page.
  void SetData(const FullServiceRecordData& data, int slot);

  platform::Ref<platform::RawImage> icon;  // "iconbg/icon/headIcon"
  platform::Ref<platform::Text> timeTex;   // "time"
  platform::Ref<platform::Text> nameTex;   // "name"
  platform::Ref<platform::Text> IDTex;     // "ID"
  std::string headurl;
};

class FullServiceRecordItemParent : public platform::Component {
 public:
  FullServiceRecordItemParent() { SetReceivesFrameHooks(false); }
  FullServiceRecordItemParent(const FullServiceRecordItemParent& o) : platform::Component(o) {
    SetReceivesFrameHooks(false);
  }

  // One row per child of the page object; once per page object.
  void Init();
  // Shows page `page`: the rows page × n .. page × n + n - 1 (n slots); empty slots hidden.
  void SetPage(FullServiceRecordDataMgr& mgr, int page);

  std::vector<platform::Ref<FullServiceRecordItem>> mItemList;
  std::vector<platform::Ref<platform::GameObject>> mItemDataList;
};

}  // namespace game
