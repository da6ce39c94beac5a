/*
 * Wires buttons, turns amounts and seconds into display text, and sets up layout rects, keeping no
 * state of its own. The ButtonAction overloads differ in how they find the button and which node
 * gets the press scaler; each one logs an error and returns when something is missing, or ends in
 * Wire. The ToMoney overloads box their value and pass it to ToAddMoney, which reduces it to a
 * whole int32_t before dividing by the ratio.
 */
#include "ui/ExtendUtil.h"

#include <cmath>
#include <cstdio>
#include <limits>

#include "core/AudioManager.h"
#include "platform/engine/Log.h"
#include "platform/text/Decimal.h"
#include "ui/ButtonAniUtils.h"

namespace game {

namespace {

// Casting a double outside the int32_t range is undefined, so the value is pinned first: 3e9 gives
// 2147483647. The negated comparison also catches NaN, which fails every comparison and so yields
// the minimum.
int32_t ClampToInt32(double v) {
  if (!(v >= std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
  if (v > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(v);
}

// Nearest integer, halves to the even neighbour.
int32_t RoundHalfEven(double v) {
  // nearbyint follows the current rounding mode; under the default mode 2.5 gives 2 and 3.5 gives
  // 4.
  return ClampToInt32(std::nearbyint(v));
}

// A text the integer parse rejects is read as a double and rounded, and one that neither parse
// accepts counts as 0.
int32_t WholeNumberOf(const std::string& text) {
  if (std::optional<int32_t> whole = platform::ParseDecimal<int32_t>(text)) return *whole;
  return RoundHalfEven(platform::ParseDecimal<double>(text).value_or(0));
}

}  // namespace

// ---- Buttons ------------------------------------------------------------------------------

void ExtendUtil::Wire(platform::GameObject* scaled, platform::Button* button, UIAction action,
                      bool useDefaultAudio, bool isScale) {
  // Each call adds another scaler and more listeners instead of replacing earlier ones, so wire a
  // button once. With isScale false the scaler is still added and only its flag differs.
  auto* scaler = scaled->AddComponent<ButtonAniUtils>();
  scaler->isScale = isScale;
  button->onClick.AddListener(std::move(action));
  if (useDefaultAudio) button->onClick.AddListener(UIAction::Bind<&ExtendUtil::AddButtonAudio>());
}

void ExtendUtil::ButtonAction(platform::GameObject* node, std::string_view childPath,
                              UIAction action, bool useDefaultAudio, bool isScale) {
  // A null node and a path that matches nothing end in the same error, which names the path.
  platform::GameObject* child = node ? node->FindChild(childPath) : nullptr;
  if (!child) {
    platform::Debug::LogError("当前查找物体为空，路径为：" + std::string(childPath));
    return;
  }
  auto* button = child->GetComponent<platform::Button>();
  if (!button) {
    platform::Debug::LogError("当前物体上没有button组件，物体名称：" + child->name());
    return;
  }
  Wire(child, button, std::move(action), useDefaultAudio, isScale);
}

void ExtendUtil::ButtonAction(platform::GameObject* node, platform::Button* button, UIAction action,
                              bool useDefaultAudio, bool isScale) {
  // The node is needed as well as the button because the scaler goes on it, and it need not be the
  // button's own object.
  if (!button || !node) {
    platform::Debug::LogError("当前button组件不存在，物体名称：" + (node ? node->name() : ""));
    return;
  }
  Wire(node, button, std::move(action), useDefaultAudio, isScale);
}

void ExtendUtil::ButtonAction(platform::Button* button, UIAction action, bool useDefaultAudio,
                              bool isScale) {
  if (!button) {
    platform::Debug::LogError("当前button组件不存在，物体名称：");
    return;
  }
  Wire(button->gameObject(), button, std::move(action), useDefaultAudio, isScale);
}

void ExtendUtil::ButtonAction(platform::GameObject* node, UIAction action, bool useDefaultAudio,
                              bool isScale) {
  // A null node is treated as a node without a button, so the log then ends in an empty name.
  auto* button = node ? node->GetComponent<platform::Button>() : nullptr;
  if (!button) {
    platform::Debug::LogError("当前物体上没有button组件，物体名称：" + (node ? node->name() : ""));
    return;
  }
  Wire(node, button, std::move(action), useDefaultAudio, isScale);
}

void ExtendUtil::AddButtonAudio() {
  // Without an audio manager the click is silent and the button's action is unaffected.
  if (auto* audio = AudioManager::Inst()) audio->PlayOnce(ToString(UIAduio::UI_BtnClick));
}

// ---- Money --------------------------------------------------------------------------------

std::string ExtendUtil::ToMoney(int32_t value, bool ShowMonetaryUnit, int32_t ConversionRatio) {
  return ToAddMoney(value, ShowMonetaryUnit, ConversionRatio);
}

std::string ExtendUtil::ToMoney(float value, bool ShowMonetaryUnit, int32_t ConversionRatio) {
  return ToAddMoney(value, ShowMonetaryUnit, ConversionRatio);
}

std::string ExtendUtil::ToMoney(double value, bool ShowMonetaryUnit, int32_t ConversionRatio) {
  return ToAddMoney(value, ShowMonetaryUnit, ConversionRatio);
}

std::string ExtendUtil::ToMoney(const std::string& value, bool ShowMonetaryUnit,
                                int32_t ConversionRatio) {
  // Checked here because ToAddMoney would read an unparsable text as 0 and show "0元", which looks
  // like a real amount.
  if (!platform::ParseDecimal<double>(value)) {
    platform::Debug::LogError("转换错误，value 必须为数字 ，value" + value);
    return {};
  }
  return ToAddMoney(value, ShowMonetaryUnit, ConversionRatio);
}

std::string ExtendUtil::ToAddMoney(const std::any& value, bool ShowMonetaryUnit,
                                   int32_t ConversionRatio) {
  int32_t whole = 0;
  // The pointer form of any_cast matches the exact boxed type and gives null otherwise. A type not
  // listed here, such as uint32_t, leaves whole at 0, so a new caller type needs its own branch.
  if (auto* i = std::any_cast<int32_t>(&value))
    whole = *i;
  else if (auto* l = std::any_cast<int64_t>(&value))
    whole = ClampToInt32(static_cast<double>(*l));
  else if (auto* f = std::any_cast<float>(&value))
    whole = RoundHalfEven(*f);
  else if (auto* d = std::any_cast<double>(&value))
    whole = RoundHalfEven(*d);
  else if (auto* s = std::any_cast<std::string>(&value))
    whole = WholeNumberOf(*s);
  else if (auto* c = std::any_cast<const char*>(&value))
    whole = WholeNumberOf(*c ? *c : "");

  // The amount is already whole at this point, so a double of 1234.5 has become 1234 and shows as
  // 12.34, not 12.345.
  float yuan = static_cast<float>(whole) / static_cast<float>(ConversionRatio);
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(yuan));
  std::string text = buf;
  // Zeros are stripped only behind a decimal point, so "12.30" becomes "12.3", while "100.00"
  // stops at the point and keeps its own zeros.
  if (text.find('.') != std::string::npos) {
    while (!text.empty() && text.back() == '0') text.pop_back();
    // An amount without a fraction is left as "12." after the loop; this drops the point.
    if (!text.empty() && text.back() == '.') text.pop_back();
  }
  if (ShowMonetaryUnit) text += "元";
  return text;
}

// ---- Time ---------------------------------------------------------------------------------

std::string ExtendUtil::ToTime(double seconds) {
  // Pads values below ten to two digits and lets larger ones grow, since minutes are not capped:
  // 3725 seconds gives 62 minutes and 5 seconds, "62:05".
  auto two = [](long long v) { return (v < 10 ? "0" : "") + std::to_string(v); };
  long long minutes = static_cast<long long>(std::floor(seconds / 60));
  long long rest = static_cast<long long>(std::floor(std::fmod(seconds, 60.0)));
  return two(minutes) + ":" + two(rest);
}

// Zero, negative and NaN input all fail the comparison and give an empty text, while 0.5 passes
// and shows "00:00".
std::string ExtendUtil::ToTimeMin_Sec(double seconds) {
  return seconds > 0 ? ToTime(seconds) : std::string();
}

// ---- Layout nodes -------------------------------------------------------------------------

platform::RectTransform* ExtendUtil::Rect(platform::GameObject* node) {
  // The cast gives null for a node whose transform is not a RectTransform, so callers must check
  // the result even for a valid node.
  return node ? dynamic_cast<platform::RectTransform*>(node->transform()) : nullptr;
}

void ExtendUtil::ChangePosition(platform::RectTransform* rect, platform::Vector2 min,
                                platform::Vector2 max, platform::Vector2 pivot,
                                platform::Vector2 position) {
  if (!rect) return;
  // The anchors and pivot go first because the anchored position is measured relative to them.
  rect->SetAnchorMin(min);
  rect->SetAnchorMax(max);
  rect->SetPivot(pivot);
  rect->SetAnchoredPosition(position);
}

}  // namespace game
