// Shared helpers of every view: button wiring (action, click sound, press scaling), money
// and time texts, and small operations on layout nodes and behaviours.
#pragma once

#include <any>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/engine/Delegate.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

namespace game {

using UIAction = platform::Delegate<void()>;

class ExtendUtil {
 public:
  // ---- Buttons: attach a press scaler, add `action` and (by default) the click sound. ----
  // The button of the child at `childPath` below `node`; the scaler goes on that child.
  static void ButtonAction(platform::GameObject* node, std::string_view childPath, UIAction action,
                           bool useDefaultAudio = true, bool isScale = true);
  // A given button; the scaler goes on `node`.
  static void ButtonAction(platform::GameObject* node, platform::Button* button, UIAction action,
                           bool useDefaultAudio = true, bool isScale = true);
  // A given button; the scaler goes on the button's own node.
  static void ButtonAction(platform::Button* button, UIAction action, bool useDefaultAudio = true,
                           bool isScale = true);
  // The node's own button.
  static void ButtonAction(platform::GameObject* node, UIAction action, bool useDefaultAudio = true,
                           bool isScale = true);
  // Plays the click sound.
  static void AddButtonAudio();

  // ---- Money: whole hundredths (fen) shown in yuan: 1234 → "12.34元", 1200 → "12元". ----
  static std::string ToMoney(int32_t value, bool ShowMonetaryUnit = true,
                             int32_t ConversionRatio = 100);
  static std::string ToMoney(float value, bool ShowMonetaryUnit = true,
                             int32_t ConversionRatio = 100);
  static std::string ToMoney(double value, bool ShowMonetaryUnit = true,
                             int32_t ConversionRatio = 100);
  // A text must be a number: otherwise logs "转换错误，value 必须为数字 ，value" + value and
  // answers "".
  static std::string ToMoney(const std::string& value, bool ShowMonetaryUnit = true,
                             int32_t ConversionRatio = 100);
  static std::string ToMoney(const char* value, bool ShowMonetaryUnit = true,
                             int32_t ConversionRatio = 100) {
    return ToMoney(std::string(value ? value : ""), ShowMonetaryUnit, ConversionRatio);
  }
  // The formatting core, for a boxed integer, float or text.
  static std::string ToAddMoney(const std::any& value, bool ShowMonetaryUnit,
                                int32_t ConversionRatio = 100);

  // ---- Time: minutes and seconds, no hour field: 3725 → "62:05", 59.9 → "00:59". ----
  static std::string ToTime(double seconds);
  // ToTime when seconds > 0, else "".
  static std::string ToTimeMin_Sec(double seconds);

  // ---- Layout nodes and behaviours ----
  static platform::RectTransform* Rect(platform::GameObject* node);
  static platform::Vector2 Reversal(platform::Vector2 v) { return -v; }
  static void ChangePosition(platform::RectTransform* rect, platform::Vector2 min,
                             platform::Vector2 max, platform::Vector2 pivot,
                             platform::Vector2 position);
  template <class T>
  static T* AddOrGet(platform::GameObject* node) {
    return node ? node->GetOrAddComponent<T>() : nullptr;
  }
  template <class T>
  static T* Add(platform::GameObject* node) {
    return node ? node->AddComponent<T>() : nullptr;
  }
  template <class T>
  static bool IsNull(const T& value) {
    return !value;
  }
  template <class T>
  static bool IsNotNull(const T& value) {
    return static_cast<bool>(value);
  }

 private:
  static void Wire(platform::GameObject* scaled, platform::Button* button, UIAction action,
                   bool useDefaultAudio, bool isScale);
};

}  // namespace game
