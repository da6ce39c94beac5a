/*
 * Runs a wheel's spin as a small state machine and picks where it stops. OnStart stores the
 * target, and Rotate does the rest frame by frame: it turns the node, calls OnStop when the delay
 * is over, switches to easing after the minimum time, and runs the finish handlers once the end
 * angle is reached. TurnTable wraps this with the answer to hand over at the stop. Angles are in
 * degrees and decrease as the wheel turns.
 */
#include "features/wheel/TurnTable.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/crypto/Random.h"
#include "platform/engine/Log.h"

namespace game {

using platform::Debug;

void TurnTableObj::SetEndAngle(float v) {
  // The sign of the input is dropped and whole turns are removed, so the result lies in (-1080,
  // -720]: 90 gives -810, and 360 gives -720.
  _endAngle = -720.0f - std::fmod(std::fabs(v), 360.0f);
}

void TurnTableObj::ClearData() {
  K = 1;
  AcceleateTime = 1;
  MinTime = 3;
}

void TurnTableObj::OnStart(int index, int rewardCount, float randomAngle) {
  Debug::Log("Index " + std::to_string(index));
  if (_state != State::None) return;
  _state = State::Start;
  _time = 0;
  _stopPending = true;
  _stopIndex = index;
  _stopCount = rewardCount;
  _stopSpread = randomAngle;
}

void TurnTableObj::OnStop(int index, int rewardCount, float randomAngle) {
  float base = 0;
  if (rewardCount == -1)
    base = static_cast<float>(index * -360);
  else if (rewardCount != 0)
    base = static_cast<float>(index * 360 / rewardCount);
  SetEndAngle(base);
  const float lo = std::fabs(_endAngle - randomAngle);
  const float hi = std::fabs(_endAngle + randomAngle);
  const float u = static_cast<float>(platform::crypto::RandomBelow(1000001)) / 1000000.0f;
  // Picks a random angle within the spread. For base 135 and spread 10, the end angle is -855, the
  // bounds are 845 and 865, and the result falls between -845 and -865. For base 0, a pick of 710
  // becomes -1070, which points the same way as -710, one turn further on.
  SetEndAngle(std::min(lo, hi) + (std::max(lo, hi) - std::min(lo, hi)) * u);
  Debug::Log("EndAngle   " + std::to_string(_endAngle));
  _state = State::Prepared;
}

void TurnTableObj::Rotate(float dt) {
  if (_state == State::None) return;
  // The stop step is due `DailyStop` seconds after the start.
  if (_stopPending && _time + dt >= DailyStop) {
    _stopPending = false;
    OnStop(_stopIndex, _stopCount, _stopSpread);
  }
  _time += dt;
  if (_state == State::End) {
    // Covers a share of the remaining gap each frame, so the wheel slows as it nears the end. The
    // clamp keeps a long frame from overshooting.
    _tmpAngle += (_endAngle - _tmpAngle) * std::clamp(dt * K, 0.0f, 1.0f);
    SetNodeRotation(_tmpAngle);
    if (std::fabs(_tmpAngle - _endAngle) <= 1) {
      // The state goes idle and the handlers are moved out before any is called, so a handler can
      // start a new spin and add its own handler without disturbing this loop.
      _state = State::None;
      auto handlers = std::move(OnFinish);
      OnFinish.clear();
      for (auto& h : handlers)
        if (h) h();
    }
    return;
  }
  // Speed grows linearly up to `velocity`: halfway through AcceleateTime, a velocity of 1000 turns
  // the wheel at 500 degrees a second.
  _factor = std::min(_time / AcceleateTime, 1.0f);
  SetNodeRotation(_rotation - dt * _factor * static_cast<float>(velocity));
  if (_state == State::Prepared && _time > MinTime) {
    _state = State::End;
    // Starting the easing from an angle in (-360, 0] leaves more than one full clockwise turn to
    // the end angle, which is -720 or lower.
    _tmpAngle = GetCurClockwiseAngle();
  }
}

float TurnTableObj::GetCurClockwiseAngle() const {
  float cur = std::fmod(_rotation, 360.0f);
  if (cur < 0) cur += 360.0f;
  // A rotation of -450 has remainder -90, becomes 270, and returns -90. The outer remainder turns
  // -360 into zero for a wheel at rest.
  return std::fmod(-(360.0f - cur), 360.0f);
}

void TurnTableObj::ResetRotate() {
  _state = State::None;
  _stopPending = false;
  // Dropping the handlers means a spin cut short never reports a stop.
  OnFinish.clear();
  SetNodeRotation(0);
}

void TurnTableObj::SetNodeRotation(float degrees) {
  _rotation = degrees;
  if (node) node->SetLocalEulerAngles({0, 0, degrees});
}

void TurnTable::StartMove(int index, int rewardCount, float randomAngle) {
  // OnStart would ignore a second start too, but by then a second handler would be queued and
  // CompleteFun would run twice at the stop.
  if (turnTable.CurState() != TurnTableObj::State::None) return;
  turnTable.OnFinish.push_back([this] {
    // The answer is read when the wheel stops, so the owner must set it and CompleteFun before
    // then.
    if (CompleteFun) CompleteFun(rewardVideoCheckBackData);
  });
  turnTable.OnStart(index, rewardCount, randomAngle);
}

int LuckyWheelSector(const RewardVideoCheckBack& a) {
  // Diamonds take precedence over Red. Diamond 60 gives sector 2 and 61 gives 5; without diamonds,
  // Red 500 gives 3 and 501 gives 1, so an answer with neither lands on 3.
  if (a.Diamond != 0) return a.Diamond <= 60 ? 2 : 5;
  return a.Red <= 500 ? 3 : 1;
}

}  // namespace game
