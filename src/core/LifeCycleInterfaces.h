// The phases of the start-up life cycle and the interfaces of their members.
#pragma once

#include <cstdint>

namespace game {

enum class LifeName { INIT = 0, UPDATE = 1 };

// A start-up member initialised once, in the INIT phase.
class IInit {
 public:
  virtual ~IInit() = default;
  virtual void Init() = 0;
};

// A member called every UpdateTimes + 1 frames in the UPDATE phase.
class IUpdate {
 public:
  virtual ~IUpdate() = default;
  virtual int32_t Times() const = 0;
  virtual void SetTimes(int32_t times) = 0;
  virtual int32_t UpdateTimes() const = 0;
  virtual void UpdateFun() = 0;
};

}  // namespace game
