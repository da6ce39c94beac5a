// The spin mechanics of a wheel: it speeds up, learns its end angle after a delay, keeps
// turning for a minimum time, then slows down onto the end angle and reports the stop.
// The owner drives `Rotate` once per frame while the wheel is not idle.
#pragma once

#include <functional>
#include <vector>

#include "data/records/RewardReplies.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"

namespace game {

class TurnTableObj {
 public:
  enum class State : int { None = 0, Start = 1, Prepared = 2, End = 3 };

  static constexpr float AcceleateTimeConst = 1.0f;
  static constexpr float MinTimeConst = 3.0f;
  static constexpr float K_Const = 1.0f;
  static constexpr float DailyStop_Const = 2.0f;

  explicit TurnTableObj(platform::Transform* n = nullptr) : node(n) {}

  // Begins a spin to sector `index` of `rewardCount` (0: angle 0, -1: index whole turns
  // back), within ±randomAngle; ignored unless idle.
  void OnStart(int index, int rewardCount, float randomAngle);
  // One frame of the spin, `dt` seconds long.
  void Rotate(float dt);
  // Fixes the end angle (the delayed stop step of OnStart).
  void OnStop(int index, int rewardCount, float randomAngle);
  void ResetRotate();
  // The rotation as a clockwise (non-positive) angle in (-360, 0].
  float GetCurClockwiseAngle() const;

  State CurState() const { return _state; }
  void SetCurState(State s) { _state = s; }
  float EndAngle() const { return _endAngle; }
  // Always two clockwise turns plus the sector angle.
  void SetEndAngle(float v);
  // The node's rotation about the screen axis, degrees, unwrapped.
  float Rotation() const { return _rotation; }
  void ClearData();

  platform::Transform* node = nullptr;
  int velocity = 1000;
  float AcceleateTime = AcceleateTimeConst;
  float MinTime = MinTimeConst;
  float K = K_Const;
  float DailyStop = DailyStop_Const;
  std::vector<std::function<void()>> OnFinish;

 private:
  void SetNodeRotation(float degrees);

  State _state = State::None;
  float _endAngle = 0, _tmpAngle = 0, _time = 0, _factor = 0, _rotation = 0;
  // The pending stop step: its sector, its count and spread, and whether it is still due.
  bool _stopPending = false;
  int _stopIndex = 0, _stopCount = 0;
  float _stopSpread = 0;
};

// A wheel with the server's video answer it presents and the handler of its stop.
class TurnTable {
 public:
  explicit TurnTable(platform::Transform* node = nullptr) : turnTable(node) {}

  void StartMove(int index, int rewardCount, float randomAngle);
  void SetTurnTableObjCurrentState(TurnTableObj::State s) { turnTable.SetCurState(s); }
  void ResetTurnTableObjRotate() { turnTable.ResetRotate(); }
  void SetAcceleateTime(float v) { turnTable.AcceleateTime = v; }
  float GetAcceleateTime() const { return turnTable.AcceleateTime; }
  void SetMinTime(float v) { turnTable.MinTime = v; }
  float GetMinTime() const { return turnTable.MinTime; }
  void SetRotate_Coefficient(float v) { turnTable.K = v; }
  float GetRotate_Coefficient() const { return turnTable.K; }
  void SetRotate_DailyTime(float v) { turnTable.DailyStop = v; }
  float GetRotate_DailyTime() const { return turnTable.DailyStop; }
  void ClearData() { turnTable.ClearData(); }

  TurnTableObj turnTable;
  RewardVideoCheckBack rewardVideoCheckBackData;
  std::function<void(const RewardVideoCheckBack&)> CompleteFun;
};

// The lucky wheel's sector (of 6) for a video answer.
int LuckyWheelSector(const RewardVideoCheckBack& answer);

}  // namespace game
