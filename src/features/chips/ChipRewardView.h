// The chip reward pop-up "UI/TOP_UI/ChipRewardView": the TJHC money and the treasure-bowl
// pieces a reward brought, one item each; closing it flies them to the HUD.
#pragma once

#include <vector>

#include "core/MessageSystem.h"
#include "data/records/ChipReplies.h"
#include "platform/engine/GameObject.h"
#include "ui/ControllerBase.h"
#include "ui/ViewBase.h"

namespace game {

class ChipRewardView final : public ViewBase {
 public:
  ChipRewardView() = default;
  ChipRewardView(const ChipRewardView& o) : ViewBase(o) {}

  void RewardCallBack(const MsgArgs& args);
  void ShowReward(bool isGuide);
  void CloseView();
  void Hide() override;

  // The reward items now shown (the template excluded), in order.
  std::vector<platform::GameObject*> Items() const;

  PieceList _chipItemDatas;
  float _tjhcNum = 0;
  int32_t chipNum = 0;

  static constexpr float kItemWidth = 406.0f;

 protected:
  void InitChild() override;
  void OnDestroy() override;

 private:
  platform::GameObject* AddItem(const std::string& label, bool tjhc);

  platform::Ref<platform::GameObject> item, parent_Nor, parent_Guide;
};

class ChipRewardViewController final : public ControllerBase {
 public:
  ChipRewardViewController() = default;
  ChipRewardViewController(const ChipRewardViewController& o) : ControllerBase(o) {}

 protected:
  void InitChild() override {}
};

}  // namespace game
