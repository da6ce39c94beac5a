// The chip wheel "UI/TOP_UI/TurnTableRewardView": opened with a reward answer, it spins to
// the category of the treasure-bowl chips (or TJHC money) the answer brought, then opens the
// chip reward popup in its place.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "core/MessageSystem.h"
#include "features/wheel/TurnTable.h"
#include "features/wheel/TurnTableChipItem.h"
#include "ui/ViewBase.h"

namespace game {

class TurnTableRewardView final : public ViewBase {
 public:
  static constexpr int kSectors = 8;
  static constexpr float kSpread = 10;
  static constexpr float kSpinDelay = 0.8f;    // seconds from the answer to the spin
  static constexpr float kRewardDelay = 1.0f;  // seconds from the stop to the chip popup
  static constexpr float chip_constWigth = 154.0f;

  TurnTableRewardView() = default;
  TurnTableRewardView(const TurnTableRewardView& o) : ViewBase(o) {}

  void turnTableCallBack(const MsgArgs& args);
  // The sector of an answer: TJHC money first, else its first piece's category.
  int CheckChip(const RewardVideoCheckBack& answer) const;
  int CheckTJHC(float tjhc) const { return tjhc > 5 ? 6 : 0; }
  // 1 / 3 / 5 / 7 for "3day" / "7day" / "15day" / "30day"; -1 for any other.
  static int CheckChipDays(std::string_view category);
  void StartRotate(int index);
  void ShowReward(const RewardVideoCheckBack& answer);
  void Show() override;
  void Hide() override;

  std::unique_ptr<TurnTable> turnTable;
  // One per prize of the treasure bowl's data, on "chip1", "chip2", … in the prizes' order.
  std::vector<platform::Ref<TurnTableChipItem>> chips;
  PieceList _chipItemDatas;
  float _tjhcNum = 0;

 protected:
  void InitChild() override;
  void Update() override;
  void OnDestroy() override;

 private:
  // Puts each prize's picture on its chip (again for a chip whose picture has not come).
  void LoadChips();

  int _pendingIndex = 0;
  float _spinIn = -1, _rewardIn = -1;  // pending steps, seconds; < 0: none
};

}  // namespace game
