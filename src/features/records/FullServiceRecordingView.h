// The all-players withdrawal record "UI/MIDDLE_UI/FullServiceRecordingView": recent
// withdrawals of every player on five pages turned by buttons, and a scrolling notice of them.
// The rows are fetched once per view object and kept.
#pragma once

#include <memory>
#include <string>

#include "data/records/CashReplies.h"
#include "features/CollectMoneyView.h"  // GetConfigType
#include "features/records/FullServiceRecordData.h"
#include "net/HttpCallBackArgs.h"
#include "platform/engine/Routine.h"
#include "platform/ui/LoopListView.h"
#include "platform/ui/ScrollRect.h"
#include "ui/ControllerBase.h"
#include "ui/MoveNoticeText.h"
#include "ui/ViewBase.h"

namespace game {

class FullServiceRecordingView final : public ViewBase {
 public:
  // The list waits this long after the reply before it shows the rows.
  static constexpr float kShowDelay = 0.8f;
  // A page button press ignores further presses for this long.
  static constexpr float kPageLock = 0.5f;

  FullServiceRecordingView() = default;
  FullServiceRecordingView(const FullServiceRecordingView& o) : ViewBase(o) {}

  void Show() override;
  void NextPage();
  void LastPage();
  void Close();
  void CallBack(const HttpCallBackArgs& args);
  platform::LoopListItem* InitItem(platform::LoopListView* list, int index);

  platform::Ref<platform::LoopListView> loopList;
  platform::Ref<platform::ScrollRect> scrollRect;
  platform::Ref<MoveNoticeText> moveNoticeText;
  platform::Ref<platform::GameObject> loading;
  GetConfigType getConfigType = GetConfigType::NONE;
  bool clickS = false;  // the page buttons are locked
  std::string noticeStr;
  GetTXData getTXData;
  std::unique_ptr<FullServiceRecordDataMgr> fullServiceRecordDataMgr;

 protected:
  void InitChild() override;
  void OnDisable() override;

 private:
  void GetServer();
  void ShowRows();
  // Locks the page buttons; false when they were locked already.
  bool Lock();
  platform::Routine ShowRowsLater();
  platform::Routine UnlockLater();

  platform::RoutineHandle _showRows;
};

class FullServiceRecordingViewController final : public ControllerBase {
 public:
  FullServiceRecordingViewController() = default;
  FullServiceRecordingViewController(const FullServiceRecordingViewController& o)
      : ControllerBase(o) {}

 protected:
  void InitChild() override {}
};

}  // namespace game
