/*
 * Plays a chip-prize spin from a reward answer to its popup. turnTableCallBack stores the answer
 * and picks a sector, and Update then counts down to the spin, drives the wheel, and counts down
 * again to the popup after the stop. Those two countdowns and the TurnTable's stored answer are
 * the state the steps share. Hide cancels whatever is still pending.
 */
#include "features/wheel/TurnTableRewardView.h"

#include "core/EventMsgID.h"
#include "core/MessageManager.h"
#include "features/chips/ChipItemDataMgr.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "ui/GameViewTool.h"

namespace game {

void TurnTableRewardView::InitChild() {
  platform::Transform* node = transform()->Find("bg/turnTableBG");
  turnTable = std::make_unique<TurnTable>(node);
  LoadChips();
  MessageManager::Inst()->AddListener(
      EventMsgID::EVENT_GAME_CHIPTURNTABLE,
      MsgCallback::Bind<&TurnTableRewardView::turnTableCallBack>(this));
}

void TurnTableRewardView::OnDestroy() {
  if (auto* bus = MessageManager::Inst())
    bus->RemoveListener(EventMsgID::EVENT_GAME_CHIPTURNTABLE,
                        MsgCallback::Bind<&TurnTableRewardView::turnTableCallBack>(this));
}

void TurnTableRewardView::LoadChips() {
  const std::vector<ChipData>& prizes = ChipItemDataMgr::Inst().ChipDatas();
  platform::GameObject* wheel = gameObject()->FindChild("bg/turnTableBG");
  if (!wheel) return;
  for (size_t i = 0; i < prizes.size(); ++i) {
    // Chip nodes are numbered from 1, so prizes[0] belongs to "chip1". A prize without a node is
    // skipped.
    platform::GameObject* node = wheel->FindChild("chip" + std::to_string(i + 1));
    if (!node) continue;
    auto* chip = node->GetComponent<TurnTableChipItem>();
    // The component is added only the first time; later calls from Show find it again, so `chips`
    // gets no duplicates.
    if (!chip) {
      chip = node->AddComponent<TurnTableChipItem>();
      chip->Init();
      chips.emplace_back(chip);
    }
    // The bowl's data may come after the wheel was made, or change prizes on a renewal.
    if (!chip->InitImg || chip->loadedId() != prizes[i].id)
      chip->LoadImg(static_cast<int>(i), chip_constWigth, prizes[i].id, prizes[i].url);
  }
}

void TurnTableRewardView::Show() {
  ViewBase::Show();
  LoadChips();
  if (!turnTable) return;
  // With these values the end angle is fixed 0.8 seconds into the spin, long after the 0.1 second
  // minimum, so easing begins in the same frame as the stop step.
  turnTable->SetAcceleateTime(0.3f);
  turnTable->SetMinTime(0.1f);
  turnTable->SetRotate_Coefficient(2);
  turnTable->SetRotate_DailyTime(0.8f);
}

void TurnTableRewardView::turnTableCallBack(const MsgArgs& args) {
  if (args.empty() || !turnTable) return;
  const auto* answer = std::any_cast<RewardVideoCheckBack>(&args[0]);
  // The cast yields null when the argument holds another type, and such a message is ignored.
  if (!answer) return;
  _chipItemDatas = answer->PieceData;
  _tjhcNum = answer->TJHC;
  turnTable->rewardVideoCheckBackData = *answer;
  platform::Ref<TurnTableRewardView> self(this);
  turnTable->CompleteFun = [self](const RewardVideoCheckBack& a) {
    if (self) self->ShowReward(a);
  };
  // The sector is settled now but the spin waits for Update. Another answer within the delay
  // replaces the sector and restarts the countdown.
  _pendingIndex = CheckChip(*answer);
  _spinIn = kSpinDelay;
}

int TurnTableRewardView::CheckChip(const RewardVideoCheckBack& answer) const {
  // CheckTJHC maps an amount of 8 to sector 6 and an amount of 3 to sector 0.
  if (answer.TJHC != 0) return CheckTJHC(answer.TJHC);
  for (const auto& piece : answer.PieceData)
    if (piece) return CheckChipDays(piece->category);
  return 0;
}

int TurnTableRewardView::CheckChipDays(std::string_view category) {
  if (category == "3day") return 1;
  if (category == "7day") return 3;
  if (category == "15day") return 5;
  if (category == "30day") return 7;
  return -1;
}

void TurnTableRewardView::StartRotate(int index) {
  // Eight sectors are 45 degrees apart, so "7day" at index 3 aims at 135. A spread of 10 stays
  // well inside half a sector, 22.5 degrees.
  if (turnTable) turnTable->StartMove(index, kSectors, kSpread);
}

void TurnTableRewardView::ShowReward(const RewardVideoCheckBack&) {
  // Called from the wheel's finish handler, inside Rotate; the popup itself is left to Update.
  _rewardIn = kRewardDelay;
}

void TurnTableRewardView::Update() {
  const float dt = platform::Time::deltaTime();
  if (turnTable && turnTable->turnTable.CurState() != TurnTableObj::State::None)
    turnTable->turnTable.Rotate(dt);
  // The step fires on the frame that takes the countdown below 0, and the negative remainder then
  // marks it as not pending: 0.01 left with a 0.02 frame gives -0.01 and fires once. Since Rotate
  // has already run, the new spin first turns on the next frame.
  if (_spinIn >= 0 && (_spinIn -= dt) < 0) StartRotate(_pendingIndex);
  if (_rewardIn >= 0 && (_rewardIn -= dt) < 0 && turnTable)
    GameViewTool::Inst()->ShowChipReward(turnTable->rewardVideoCheckBackData);
}

void TurnTableRewardView::Hide() {
  ViewBase::Hide();
  // Reset at once: a hidden view gets no frames to reset it later.
  _spinIn = _rewardIn = -1;
  // This also discards the stop handler, so a spin interrupted by hiding opens no popup.
  if (turnTable) turnTable->ResetTurnTableObjRotate();
}

}  // namespace game
