// The player's own withdrawal record "UI/TOP_UI/PersonalRecordingView": one row per paid
// withdrawal with its time and amount, fetched again at every opening.
#pragma once

#include <memory>

#include "features/records/PersonalRecordingData.h"
#include "net/HttpCallBackArgs.h"
#include "platform/engine/Component.h"
#include "platform/ui/LoopListView.h"
#include "platform/ui/Text.h"
#include "ui/ControllerBase.h"
#include "ui/ViewBase.h"

namespace game {

// One row ("Item"): the texts "optime" and "amount".
class PersonalRecordingItem : public platform::Component {
 public:
  PersonalRecordingItem() { SetReceivesFrameHooks(false); }
  PersonalRecordingItem(const PersonalRecordingItem& o) : platform::Component(o) {
    SetReceivesFrameHooks(false);
  }

  // Finds the row's texts; once per row object.
  void Init();
  void SetData(const PersonalRecordingData& data);

  platform::Ref<platform::Text> optime;
  platform::Ref<platform::Text> amount;
};

class PersonalRecordingView final : public ViewBase {
 public:
  PersonalRecordingView() = default;
  PersonalRecordingView(const PersonalRecordingView& o) : ViewBase(o) {}

  void Show() override;
  void Close();
  void CallBack(const HttpCallBackArgs& args);
  platform::LoopListItem* InitItem(platform::LoopListView* list, int index);

  platform::Ref<platform::LoopListView> loopList;
  std::unique_ptr<PersonalRecordingDataMgr> personalRecordingDataMgr;

 protected:
  void InitChild() override;
};

class PersonalRecordingViewController final : public ControllerBase {
 public:
  PersonalRecordingViewController() = default;
  PersonalRecordingViewController(const PersonalRecordingViewController& o) : ControllerBase(o) {}

 protected:
  void InitChild() override {}
};

}  // namespace game
