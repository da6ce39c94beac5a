// A value between `minValue` and `maxValue`, shown by a fill rect that stretches from the
// start of its parent (the fill area) and a handle placed along the same track; the player
// may press or drag on it to set the value.
#pragma once

#include "platform/ui/Selectable.h"

namespace platform {

class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
 public:
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

  UiEvent<void(float)> onValueChanged;

  float minValue() const { return min_; }
  float maxValue() const { return max_; }
  void SetMinValue(float v);
  void SetMaxValue(float v);
  bool wholeNumbers() const { return whole_; }
  void SetWholeNumbers(bool on);
  Direction direction() const { return direction_; }
  void SetDirection(Direction d);

  float value() const { return value_; }
  // Clamped to the range (and rounded with whole numbers); notifies when it changed.
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  float normalizedValue() const;
  void SetNormalizedValue(float v);

  RectTransform* fillRect() const { return fill_.Get(gameObject()); }
  RectTransform* handleRect() const { return handle_.Get(gameObject()); }
  void SetFillRect(RectTransform* rt);
  void SetHandleRect(RectTransform* rt);
  void SetFillRectPath(std::string path) { fill_.SetPath(std::move(path)); }
  void SetHandleRectPath(std::string path) { handle_.SetPath(std::move(path)); }

  // Places the fill and handle for the current value.
  void UpdateVisuals();

  void OnPointerDown(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnInitializePotentialDrag(PointerEventData&) override {}

 protected:
  void OnEnable() override;

 private:
  void Set(float v, bool notify);
  float Clamp(float v) const;
  void SetFromPointer(const PointerEventData& e);
  bool horizontal() const {
    return direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft;
  }
  bool reversed() const {
    return direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom;
  }

  float min_ = 0, max_ = 1, value_ = 0;
  bool whole_ = false;
  Direction direction_ = Direction::LeftToRight;
  NodeRef<RectTransform> fill_, handle_;
};

}  // namespace platform
