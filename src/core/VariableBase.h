// Base of reference-counted values that the pool manager can reuse (`DequeueVarObject`).
// Nothing in the game derives from it yet.
#pragma once

#include <cstdint>
#include <typeinfo>

namespace game {

class VariableBase {
 public:
  virtual ~VariableBase() = default;

  // Holders of the value. The count stays within 0..255 instead of wrapping round, so an
  // extra Release cannot make an unused value look held 255 times.
  uint8_t ReferenceCount = 0;
  void Retain() {
    if (ReferenceCount < UINT8_MAX) ++ReferenceCount;
  }
  void Release() {
    if (ReferenceCount > 0) --ReferenceCount;
  }

  // The kind of value held.
  virtual const std::type_info& Type() const = 0;
};

}  // namespace game
