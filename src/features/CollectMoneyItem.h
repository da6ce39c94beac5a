// One tier of the withdrawal list: its coupons and cash, its state picture, and the button
// that withdraws it when it is the next tier and the balance covers it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "features/CollectMoneyDataMgr.h"
#include "net/HttpCallBackArgs.h"
#include "platform/engine/Component.h"
#include "platform/ui/Image.h"
#include "platform/ui/LoopListView.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"

namespace game {

class CollectMoneyItem : public platform::Component {
 public:
  static constexpr const char* kBelowTarget = "WeiDaBiao";
  static constexpr const char* kWithdrawable = "TiXian";
  static constexpr const char* kWithdrawn = "Yi_TiXian";
  static constexpr const char* kUnderReview = "ShenHeZhong";

  CollectMoneyItem() { SetReceivesFrameHooks(false); }
  CollectMoneyItem(const CollectMoneyItem& o) : platform::Component(o) {
    SetReceivesFrameHooks(false);
  }

  // Once per item object: finds the parts and wires the button.
  void InitData(CollectMoneyDataMgr* manager);
  bool IsInitialised() const { return _collectMoneyDataMgr != nullptr; }
  // At every display.
  void SetItemData(const CollectMoneyData& data, int index, platform::LoopListView* list);
  void SetBtn(bool isNeedShenHe);
  // The button: withdraws this tier.
  void CollectFunction();
  void CallBackFun(const HttpCallBackArgs& args);
  void RefreshData(int32_t newID);

  std::string url;
  std::string id;
  std::string amount;
  platform::Ref<platform::Text> amountTex;
  platform::Ref<platform::Text> moneyTex;
  platform::Ref<platform::Button> rewardBtn;
  platform::Ref<platform::Image> rewardImg;
  CollectMoneyDataMgr* _collectMoneyDataMgr = nullptr;
  platform::Ref<platform::LoopListView> _loopList;
  int itemIndex = -1;
  int32_t olreadyTX = 0;
  // Asks the server for the list again (set by the view's controller).
  std::function<void()> askAgain;

 private:
  void RefreshAt(int index, int32_t newID);
  void Answer(const HttpCallBackArgs& args, int index, const std::string& tierId,
              const std::string& tierAmount);
};

}  // namespace game
