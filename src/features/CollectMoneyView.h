// The withdrawal view "UI/MIDDLE_UI/CollectMoneyView": the coupon balance in coupons and in
// yuan, the tier list (the controller's), the player's own record button and the close button.
#pragma once

#include <cstdint>
#include <memory>

#include "core/MessageSystem.h"
#include "data/records/CashReplies.h"
#include "features/CollectMoneyDataMgr.h"
#include "net/HttpCallBackArgs.h"
#include "platform/ui/LoopListView.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "ui/ControllerBase.h"
#include "ui/ViewBase.h"

namespace game {

class CollectMoneyView final : public ViewBase {
 public:
  CollectMoneyView() = default;
  CollectMoneyView(const CollectMoneyView& o) : ViewBase(o) {}

  void RefreshMoney(const MsgArgs& args);
  void Recording();
  void Close();

  platform::Ref<platform::Text> coinTex;
  platform::Ref<platform::Text> moneyTex;

 protected:
  void InitChild() override;
  void OnDestroy() override;
};

enum class GetConfigType : int32_t { NONE = 0, FAIL = 1, GET = 2 };

class CollectMoneyViewController final : public ControllerBase {
 public:
  CollectMoneyViewController() = default;
  CollectMoneyViewController(const CollectMoneyViewController& o) : ControllerBase(o) {}

  void Show() override;
  // Asks the server for the withdrawal configuration.
  void GetServer();
  void CallBackConfigFun(const HttpCallBackArgs& args);
  platform::LoopListItem* InitItem(platform::LoopListView* list, int index);
  void InitGameConfigNoClientData(const HttpCallBackArgs& args);

  platform::Ref<platform::ScrollRect> scrollRect;
  platform::Ref<platform::LoopListView> loopList;
  TXConfigSheet tXConfigSheet;
  std::unique_ptr<CollectMoneyDataMgr> collectMoneyDataMgr;
  GetConfigType getConfigType = GetConfigType::NONE;

 protected:
  void InitChild() override;
};

}  // namespace game
