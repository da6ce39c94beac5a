// The controller of the treasure-bowl list "UI/MIDDLE_UI/ChipView": asks the server for the
// prizes when shown and fills the looping list, a header row for the loading state and one row
// per prize.
#pragma once

#include "features/chips/UpdateIconItem.h"
#include "net/HttpCallBackArgs.h"
#include "platform/ui/LoopListView.h"
#include "ui/ControllerBase.h"

namespace game {

class ChipViewController final : public ControllerBase {
 public:
  ChipViewController() = default;
  ChipViewController(const ChipViewController& o) : ControllerBase(o) {}

  void Show() override;
  void Hide() override;
  void CallServerData();
  void CallBackFun(const HttpCallBackArgs& args);
  platform::LoopListItem* OnGetItemByIndex(platform::LoopListView* list, int index);
  void UpdateLoadingTip(platform::LoopListItem* item);
  void LoadingFailFun();

  platform::Ref<platform::LoopListView> mLoopList;
  LoadingUpdateStatus loadingUpdateStatus = LoadingUpdateStatus::None;
  float mLoadingTipItemHeight = 100;

 protected:
  void InitChild() override;
};

}  // namespace game
