// The lucky wheel "UI/MIDDLE_UI/TurnTableView": each spin is paid for by a rewarded video,
// the server's answer fixes the prize, the wheel stops on its sector and the reward popup
// shows it. Closing leads on to the daily reward once per run.
#pragma once

#include <memory>

#include "features/wheel/TurnTable.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "ui/ViewBase.h"

namespace game {

class TurnTableView final : public ViewBase {
 public:
  static constexpr const char* kTimesFormat = "今日剩余次数: ";
  static constexpr int kSectors = 6;
  static constexpr float kSpread = 20;

  TurnTableView() = default;
  TurnTableView(const TurnTableView& o) : ViewBase(o) {}

  void RotateFunction();
  void RewardVideoCheckBackFun(const RewardVideoCheckBack& answer);
  void RefreshLeftTimes();
  void ShowLuckyWheelCount();
  // Disables the spin button and answers true when no spins are left.
  bool DisEnableBtn();
  void ShowReward(const RewardVideoCheckBack& answer);
  void Close();
  void Show() override;
  void Hide() override;

  platform::Ref<platform::Button> rotateBtn;
  platform::Ref<platform::Text> luckyWheelTimes;
  platform::Ref<platform::Button> closeBtn;
  platform::Ref<platform::Transform> turnTableTrans;
  std::unique_ptr<TurnTable> turnTable;

 protected:
  void InitChild() override;
  void Update() override;
};

}  // namespace game
