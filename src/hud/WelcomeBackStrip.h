// A short strip over the farm for a player who comes back after ten minutes or more — to a new
// start of the game or from the background: how long they were away and which animals ripened
// meanwhile. A tap puts it away and it goes by itself after five seconds; it is no popup (it
// blocks nothing beside itself) and never shows while the guide runs.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace game {

class WelcomeBackStrip final : public platform::Component {
 public:
  static constexpr double kMinAwaySeconds = 600;
  static constexpr float kShownSeconds = 5;
  // The wall-clock time (Unix seconds) at which the player was last seen playing.
  static constexpr const char* kLastSeenKey = "WELCOMEBACK_LASTSEEN";

  // Adds the strip under the HUD's node (once).
  static WelcomeBackStrip* AttachTo(platform::GameObject* hud);

  // The strip's text: "欢迎回来！你离开了1小时5分钟，其间长大了2头祥瑞奶牛，快去收取吧".
  static std::string Message(double awaySeconds, const std::map<int32_t, int>& ripened);
  // The kinds and counts of the player's animals that became collectable in (from, to].
  std::map<int32_t, int> RipenedBetween(double from, double to) const;

  // Shows the strip for an absence of `awaySeconds` ending now (when it is long enough and
  // the guide is over).
  void Welcome(double awaySeconds);
  void Dismiss();
  bool shown() const;
  std::string text() const;

  // The growing time of a kind in seconds (the farm's table); tests replace it.
  std::function<int(int32_t)> growSecondsOf;

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;
  void OnDestroy() override;

 private:
  void Build();
  void RememberNow();

  platform::Ref<platform::GameObject> strip_;
  float shownFor_ = 0;
  double pausedAt_ = 0;
  float sinceStamp_ = 0;
};

}  // namespace game
