// A small countdown in game time for code that polls it (cool-downs, "ready in" labels). It
// updates lazily when read, at most once per frame, so every reader within one frame sees
// the same remaining time.
#pragma once

#include <cstdint>

namespace game {

class CountDownTimer {
 public:
  explicit CountDownTimer(float duration, bool autoCycle = false, bool autoStart = true);

  float Duration = 0;     // seconds, never below 0
  float currentTime = 0;  // remaining seconds (may go below 0 between reads)
  float lastTime = 0;     // game clock at the last update
  int32_t lastUpdateFrame = 0;
  bool IsAutoCycle = false;  // starts over when read after running out
  bool IsStoped = false;

  void Reset(float duration, bool stopped);
  void Start() { Reset(Duration, false); }
  void Pause();
  void Continue();
  void End();

  // Remaining seconds, updated first.
  float CurrentTime();
  bool IsTimeUp() { return CurrentTime() <= 0; }
  // Share of the duration that has passed, 0 to 1 (1 once run out or with no duration).
  float GetPercent();

 private:
  void UpdateTime();
};

}  // namespace game
