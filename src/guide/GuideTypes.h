// The guide's vocabulary: the steps of the scripted guide, the two mask kinds, where a tip sits
// around the guide button, and the step handler.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace game {

// The step number of the scripted guide; an index of COUNT or more means it is finished.
enum class GuideID : int32_t {
  GUIDE_CLICK_ANIMALHOME = 0,
  GUIDE_CLICK_ANIMAL = 1,
  GUIDE_CLICK_CLOSEGVIEW = 2,
  GUIDE_CLICK_SPEED_UP = 3,
  GUIDE_CLICK_SHOWCOLLECTVIEW = 4,
  GUIDE_CLICK_GETREWARD = 5,
  GUIDE_CLICK_SHOWVIDEOCOLLECTVIEW = 6,
  GUIDE_CLICK_COLLECT = 7,
  GUIDE_CLICK_CLOSEREWARD = 8,
  GUIDE_CLICK_TOCOLLECTMONEY = 9,
  GUIDE_CLICK_COLLECTMONEY = 10,
  GUIDE_CLICK_GAOJIREWARD = 11,
  GUIDE_CLICK_CLOSEREWARDGAOJI = 12,
  GUIDE_CLICK_TJHC = 13,
  GUIDE_CLICK_CLOSETJHC = 14,
  GUIDE_CLICK_JBP = 15,
  GUIDE_CLICK_CHIP = 16,
  GUIDE_CloseRule = 17,
  GUIDE_CLICK_CLOSEJBP = 18,
  GUIDE_CLICK_OVER = 19,
  COUNT = 20,
};

enum class GuidMaskType : int32_t { Circle = 0, Box = 1 };

// Where the tip text sits around the guide button.
enum class GuidePosition : int32_t {
  UP = 0,
  Down = 1,
  Left = 2,
  Right = 3,
  Left_Up = 4,
  Left_Down = 5,
  Right_Up = 6,
  Right_Down = 7,
};

// Performs a step; takes the tip text of the following step and answers whether the step was
// performed (false keeps the guide on it).
using GuideHandler = std::function<bool(const std::string& nextTip)>;

}  // namespace game
