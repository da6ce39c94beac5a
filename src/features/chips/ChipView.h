// The treasure-bowl list "UI/MIDDLE_UI/ChipView": a header row for the loading state and one
// row per prize with its pieces, amount and days left; and its rules "UI/TOP_UI/chipRuleView".
#pragma once

#include <string>

#include "features/chips/ChipItemDataMgr.h"
#include "platform/engine/Component.h"
#include "platform/ui/LoopListView.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "ui/ControllerBase.h"
#include "ui/ViewBase.h"

namespace game {

enum class LoadingUpdateStatus { None = 0, WaitRelease = 1, WaitLoad = 2, Loaded = 3, Fail = 4 };

// The list header: the loading label, the failure label, the arrow and the waiting picture.
class UpdateIconItem : public platform::Component {
 public:
  UpdateIconItem() { SetReceivesFrameHooks(false); }
  UpdateIconItem(const UpdateIconItem& o) : platform::Component(o) { SetReceivesFrameHooks(false); }

  void Find();
  void LoadNone();
  void LoadWaitRelease();
  void LoadWait();
  void Loaded();
  void LoadFail();
  void SetUpdateTipMsg(const std::string& text);
  void SetFailTipMsg(const std::string& text);

  platform::Ref<platform::GameObject> mRoot, mArrow, mWaitingIcon;
  platform::Ref<platform::Text> mText, mFailTex;
};

class ChipViewController;

// One prize row.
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

class ChipView final : public ViewBase {
 public:
  ChipView() = default;
  ChipView(const ChipView& o) : ViewBase(o) {}
  void Close();
  void OpenRule();

 protected:
  void InitChild() override;
};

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

class ChipRuleView final : public ViewBase {
 public:
  ChipRuleView() = default;
  ChipRuleView(const ChipRuleView& o) : ViewBase(o) {}
  void Close();

 protected:
  void InitChild() override;
};

class ChipRuleViewController final : public ControllerBase {
 public:
  ChipRuleViewController() = default;
  ChipRuleViewController(const ChipRuleViewController& o) : ControllerBase(o) {}

 protected:
  void InitChild() override {}
};

}  // namespace game
