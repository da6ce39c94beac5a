// The chip wheel "UI/TOP_UI/TurnTableRewardView": opened with a reward answer, it spins to
// the category of the treasure-bowl chips (or TJHC money) the answer brought, then opens the
// chip reward popup in its place.
#pragma once

#include <memory>
#include <string_view>

#include "core/MessageSystem.h"
#include "features/wheel/TurnTable.h"
#include "ui/ViewBase.h"

namespace game {

class TurnTableRewardView final : public ViewBase {
 public:
  static constexpr int kSectors = 8;
  static constexpr float kSpread = 10;
  static constexpr float kSpinDelay = 0.8f;    // seconds from the answer to the spin
  static constexpr float kRewardDelay = 1.0f;  // seconds from the stop to the chip popup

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
  PieceList _chipItemDatas;
  float _tjhcNum = 0;

 protected:
  void InitChild() override;
  void Update() override;
  void OnDestroy() override;

 private:
  int _pendingIndex = 0;
  float _spinIn = -1, _rewardIn = -1;  // pending steps, seconds; < 0: none
};

}  // namespace game
