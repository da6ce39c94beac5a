// The tip texts the game shows. "{0}" is a placeholder: `TipMsg::Format(TipMsg::NOT_Lock, 5)`.
#pragma once

#include <string>
#include <string_view>

namespace game {

// Entries containing "{0}" must go through Format before they are shown, or the player sees the
// raw placeholder; the others can be used directly. When changing a text, keep its placeholder,
// since Format silently drops the argument if there is none.
struct TipMsg {
  static constexpr const char* NOT_Collect_Animal = "不可收取，牛牛还未长大";
  static constexpr const char* Collect_Animal = "可收取";
  static constexpr const char* NOT_Generator = "超过生产数量，请先收取成年的动物";
  // Format with 5 gives "到5级才能解锁".
  static constexpr const char* NOT_Lock = "到{0}级才能解锁";
  static constexpr const char* LoginFalse = "登陆失败";
  static constexpr const char* NOT_Diamond = "加速失败，钻石数量不够";
  static constexpr const char* NOT_Watch = "广告观看失败";
  static constexpr const char* Task_NOT_Succeess = "未完成";
  static constexpr const char* Task_Succeess = "已完成";
  static constexpr const char* Task_Taken = "已领取";
  static constexpr const char* StartGuide = "开始新手引导";
  static constexpr const char* TXMsg = "消耗{0}红包券";
  // Format with 12 gives "LV.12".
  static constexpr const char* LV = "LV.{0}";
  static constexpr const char* Animal_Num = "今日可养殖{0}次";
  static constexpr const char* LuckyWheelCount = "今日剩余次数: {0}";
  static constexpr const char* Not_AD = "广告加载中，请稍后再试";
  static constexpr const char* Not_Network = "请检查您的设备是否链接网络";
  static constexpr const char* shareNotReady = "分享还未准备好，请稍后再试";
  static constexpr const char* QuitMsg = "在点一次就能退出游戏";
  static constexpr const char* Congratulations_Level = "恭喜玩家达到{0}级，解锁了新的牛场";
  static constexpr const char* NetworkError = "获取游戏数据失败，请检查网络后重试";
  static constexpr const char* P_AMsg = "请同意隐私政策";

  // The text with every "{0}" replaced by `arg`.
  static std::string Format(std::string_view pattern, std::string_view arg);
  // Lets callers pass a number directly: it is written as plain decimal digits, with no grouping
  // or padding, and handed to the text overload.
  static std::string Format(std::string_view pattern, long long arg) {
    return Format(pattern, std::to_string(arg));
  }
};

}  // namespace game
