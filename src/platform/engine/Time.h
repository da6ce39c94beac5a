// The frame clock as game code reads it. Values are set by the engine at the start of
// each frame (and of each fixed step), so "now" is read once per frame.
#pragma once

#include <cstdint>

namespace platform {

namespace detail {
struct TimeState {
  double time = 0, unscaledTime = 0, fixedTime = 0;
  float deltaTime = 0, unscaledDeltaTime = 0, fixedDeltaTime = 0.02f, timeScale = 1;
  int frameCount = 0;
  bool inFixedStep = false;
};
}  // namespace detail

class Time {
 public:
  static float time() { return static_cast<float>(s_.time); }
  static double timeAsDouble() { return s_.time; }
  static float deltaTime() { return s_.deltaTime; }
  static float unscaledTime() { return static_cast<float>(s_.unscaledTime); }
  static float unscaledDeltaTime() { return s_.unscaledDeltaTime; }
  static float fixedDeltaTime() { return s_.fixedDeltaTime; }
  static float fixedTime() { return static_cast<float>(s_.fixedTime); }
  static int frameCount() { return s_.frameCount; }
  static float timeScale() { return s_.timeScale; }
  static void SetTimeScale(float scale) { s_.timeScale = scale < 0 ? 0 : scale; }
  static bool inFixedTimeStep() { return s_.inFixedStep; }
  // Seconds of real time since the engine started; reads the real clock live.
  static float realtimeSinceStartup();
  static double realtimeSinceStartupAsDouble();
  // Wall clock, Unix seconds.
  static double wallClock();

 private:
  friend class Engine;
  static inline detail::TimeState s_{};
};

}  // namespace platform
